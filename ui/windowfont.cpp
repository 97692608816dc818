#include "ui/windowfont.h"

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

} // namespace ui
