#pragma once

// Qt
#include <QList>
#include <QPalette>
#include <QProxyStyle>

namespace ui {

// The application's own style, drawing with one palette object for all
// palettes of equal colours. Styles such as Fusion cache each control's
// look by its palette's cache key, and every child of a window with a
// palette of its own gets a palette object of its own: without this, the 60
// buttons and lists of the main window each drew their rounded frames anew,
// an eighth of its start-up. Same colours, so the same pixels.
class SharedPaletteStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget = nullptr) const override;

private:
    class Shared;
    // Few: one a distinct set of colours (the window's, each colour button's).
    mutable QList<QPalette> m_palettes;
};

} // namespace ui
