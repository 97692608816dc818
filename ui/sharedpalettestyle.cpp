/*
 * Wraps every drawing call of the proxied style in a Shared guard. An option whose palette equals
 * one seen before is then drawn with that earlier palette object, so the base style's
 * palette-keyed cache can hit. The guard swaps the option's palette in on construction and puts it
 * back on destruction, and remembers palettes not yet seen for later calls.
 */
#include "ui/sharedpalettestyle.h"

// Qt
#include <QStyleOption>

namespace ui {

namespace {

// Past this many distinct palettes, new ones are drawn as they come and no longer remembered,
// which keeps each lookup a short scan.
constexpr qsizetype kMostPalettes = 64;

} // namespace

// Puts the shared palette of equal colours into the option for one drawing
// call, and the option's own back afterwards: the caller owns the option.
class SharedPaletteStyle::Shared
{
public:
    Shared(const QStyleOption *option, QList<QPalette> &palettes)
        : m_option(const_cast<QStyleOption *>(option))
    {
        if (!m_option)
            return;
        const QPalette &own = m_option->palette;
        for (const QPalette &shared : std::as_const(palettes)) {
            // A palette that already shares data with a remembered one needs no swap.
            if (shared.isCopyOf(own))
                return;
            if (shared == own) {
                m_saved = own;
                m_swapped = true;
                const QPalette::ColorGroup group = own.currentColorGroup();
                m_option->palette = shared;
                // The current group lives in the object, not in the shared colours.
                m_option->palette.setCurrentColorGroup(group);
                return;
            }
        }
        if (palettes.size() < kMostPalettes)
            palettes.append(own);
    }
    // The guard is a local of each draw method, so this runs once the base call has returned.
    ~Shared()
    {
        if (m_swapped)
            m_option->palette = m_saved;
    }
    Shared(const Shared &) = delete;
    Shared &operator=(const Shared &) = delete;

private:
    QStyleOption *m_option;
    QPalette m_saved;
    bool m_swapped = false;
};

void SharedPaletteStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                       const QWidget *widget) const
{
    const Shared shared(option, m_palettes);
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void SharedPaletteStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                                     const QWidget *widget) const
{
    const Shared shared(option, m_palettes);
    QProxyStyle::drawControl(element, option, painter, widget);
}

void SharedPaletteStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                            QPainter *painter, const QWidget *widget) const
{
    const Shared shared(option, m_palettes);
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

} // namespace ui
