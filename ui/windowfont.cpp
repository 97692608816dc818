#include "ui/windowfont.h"

// Qt
#include <QPalette>
#include <QWidget>

namespace ui {

QFont WindowFont(qreal points)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(points);
    // Without the hint a missing family may fall back to a serif or a
    // fixed-width face on some systems.
    font.setStyleHint(QFont::SansSerif);
    return font;
}

void ApplyWindowLook(QWidget &window)
{
    window.setFont(WindowFont());
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(0xD4, 0xD0, 0xC8));
    window.setPalette(palette);
}

} // namespace ui
