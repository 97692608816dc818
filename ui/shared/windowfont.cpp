#include "ui/shared/windowfont.h"

// Qt
#include <QFontInfo>
#include <QPalette>
#include <QWidget>

namespace ui {

namespace {

QFont Requested(const QString &family, qreal points)
{
    QFont font(family);
    font.setPointSizeF(points);
    // Without the hint a missing family may fall back to a serif or a
    // fixed-width face on some systems.
    font.setStyleHint(QFont::SansSerif);
    return font;
}

// The face that stands for "MS Sans Serif" here. Asked once: each variant
// (bold, italic, another size) of a family the system lacks would otherwise
// go through fontconfig's fallback search again, a noticeable part of the
// window's start-up, only to land on the same face.
const QString &StandInFamily()
{
    static const QString family = QFontInfo(Requested(QStringLiteral("MS Sans Serif"), kWindowFontPoints)).family();
    return family;
}

} // namespace

QFont WindowFont(qreal points)
{
    return Requested(StandInFamily(), points);
}

void ApplyWindowLook(QWidget &window)
{
    window.setFont(WindowFont());
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(0xD4, 0xD0, 0xC8));
    window.setPalette(palette);
}

} // namespace ui
