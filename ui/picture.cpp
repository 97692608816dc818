#include "ui/picture.h"

// Qt
#include <QPaintEvent>
#include <QPainter>

namespace ui {

Picture::Picture(const QPixmap &pixmap, QWidget *parent)
    : QLabel(parent)
    , m_pixmap(pixmap)
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setPixmap(pixmap);
}

void Picture::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    for (const QRect &rect : event->region()) {
        // A region's rectangles never overlap, so each pixel is blended once;
        // clipped to a plain rectangle, Qt blends it in a single pass.
        painter.setClipRect(rect);
        painter.drawPixmap(0, 0, m_pixmap);
    }
}

} // namespace ui
