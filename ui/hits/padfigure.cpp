/*
 * Shows one pad's hit figures as a line of text above a strip of velocity bars, and gives the same
 * figures in words to screen readers and the tool tip. The constructor registers the accessible
 * class and then calls refresh. refresh rebuilds the text and words only when the hit count has
 * moved, then asks for a repaint. paintEvent draws that text and the recent velocities. The
 * figures are held by reference, so they must outlive the widget.
 */
#include "ui/hits/padfigure.h"

// lib
#include "dump/dumptext.h"
#include "play/hitlog.h"
#include "ui/shared/accessiblewords.h"
#include "ui/widgets/accessiblefactory.h"

// Qt
#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>

namespace ui {

namespace {

constexpr int kStripHeight = 24;
constexpr int kBarWidth = 3;

// A chart to a screen reader, named by its figures in words. Its tool tip
// holds the same words for the mouse, and is not its description too: a
// screen reader would say the figures twice.
class PadFigureAccessible : public QAccessibleWidget
{
public:
    explicit PadFigureAccessible(PadFigure *figure)
        : QAccessibleWidget(figure, QAccessible::Chart)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Description ? QString() : QAccessibleWidget::text(kind);
    }
};

} // namespace

PadFigure::PadFigure(int pad, const play::PadFigures &figures, QWidget *parent)
    : QWidget(parent)
    , m_pad(pad)
    , m_figures(figures)
{
    AddAccessibleClass<PadFigure, PadFigureAccessible>();
    // pad indexes kPadOrder unchecked, so it must be a valid pad; only the entry's first two
    // characters form the name.
    setObjectName(
        QStringLiteral("padFigure(%1)").arg(QLatin1String(dump::kPadOrder[static_cast<std::size_t>(pad)].data(), 2)));
    // Tab focus only: the keyboard can reach it, but a click does not focus it.
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    // m_shownCount starts at -1, so this first call always builds the text, even when no hits have
    // been logged.
    refresh();
}

QSize PadFigure::sizeHint() const
{
    const QFontMetrics metrics(font());
    // The wider of the full strip plus margins or a sample widest line of figures; the height is
    // one text line, the strip and 6 px of margins.
    return {std::max(kBarWidth * play::PadFigures::kRecentCount + 4,
                     metrics.horizontalAdvance(QStringLiteral("T1 9999  127/127/127  D99 X99"))),
            metrics.height() + kStripHeight + 6};
}

QRect PadFigure::stripRect() const
{
    const QFontMetrics metrics(font());
    // Placed just under the text line, which is drawn from y = 1.
    return {2, metrics.height() + 3, kBarWidth * play::PadFigures::kRecentCount, kStripHeight};
}

void PadFigure::refresh()
{
    // An unchanged count is taken as unchanged figures, so nothing is rebuilt or repainted.
    if (m_figures.count() == m_shownCount)
        return;
    m_shownCount = m_figures.count();
    const QString name = QLatin1String(dump::kPadOrder[static_cast<std::size_t>(m_pad)].data(), 2);
    // With no hits only the pad name shows; otherwise, for example, "name 12  40/88/127  D1 X0".
    m_text = m_figures.count() == 0 ? name
                                    : QStringLiteral("%1 %2  %3/%4/%5  D%6 X%7")
                                          .arg(name)
                                          .arg(m_figures.count())
                                          .arg(m_figures.lowest())
                                          .arg(m_figures.median())
                                          .arg(m_figures.highest())
                                          .arg(m_figures.doubles())
                                          .arg(m_figures.crosstalk());
    const QString words = PadFiguresWords(name, m_figures.count(), m_figures.lowest(), m_figures.median(),
                                          m_figures.highest(), m_figures.doubles(), m_figures.crosstalk());
    setAccessibleName(words);
    setToolTip(words);
    update();
}

void PadFigure::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    const QFontMetrics metrics(font());
    painter.drawText(QRect(2, 1, width() - 4, metrics.height()), Qt::AlignLeft | Qt::AlignVCenter, m_text);
    const QRect strip = stripRect();
    painter.fillRect(strip, palette().color(QPalette::Base));
    const std::vector<int> recent = m_figures.recent();
    // The newest at the right edge, as a scrolling log reads.
    int x = strip.right() + 1 - kBarWidth * static_cast<int>(recent.size());
    const QColor bar = palette().color(QPalette::Highlight);
    for (const int velocity : recent) {
        // Rounds up to whole pixels: velocity 1 gives 150/127 = 1, 64 gives 13, 127 gives 24 (the
        // full strip), and 0 gives no bar.
        const int height = (velocity * kStripHeight + 126) / 127;
        painter.fillRect(QRect(x, strip.bottom() + 1 - height, kBarWidth, height), bar);
        x += kBarWidth;
    }
    // The only focus cue, drawn as a frame around the whole widget.
    if (hasFocus()) {
        painter.setPen(palette().color(QPalette::Highlight));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

} // namespace ui
