#include "ui/widgets/colourbutton.h"

// Qt
#include <QPainter>

namespace ui {

ColourButton::ColourButton(const QColor &face, QWidget *parent)
    : QPushButton(parent)
    , m_face(face)
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Button, face);
    setPalette(palette);
}

void ColourButton::paintEvent(QPaintEvent *event)
{
    // The style's frame, pressed look and focus, then the face inside it.
    QPushButton::paintEvent(event);
    QPainter painter(this);
    const int inset = isDown() ? 3 : 2;
    painter.fillRect(rect().adjusted(inset, inset, -inset, -inset), m_face);
}

} // namespace ui
