#include "ui/widgets/padselector.h"

// Qt
#include <QAbstractItemView>
#include <QEvent>
#include <QFontMetrics>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace ui {

PadSelector::PadSelector(QWidget *parent)
    : RefreshingList(parent)
{
    // The default size policy measures the 128 texts only when a size hint is
    // asked for, and none is: every selector has a fixed place. Setting any
    // other policy would build all 24 popup lists at start, a cost the window
    // would pay before it shows; each is built on its first opening instead.
    setMaxVisibleItems(16);
}

void PadSelector::changeEvent(QEvent *event)
{
    // QComboBox hands a new font to its popup list by building the list and
    // laying out all 128 entries, 24 times over at start. A list not built
    // yet takes the box's font when it is built, so skip that until then.
    if (event->type() == QEvent::FontChange && !findChild<QAbstractItemView *>()) {
        QWidget::changeEvent(event);
        return;
    }
    QComboBox::changeEvent(event);
}

void PadSelector::popupUpToDate()
{
    // Measured on the first opening after the texts change.
    if (view()->minimumWidth() == 0) {
        const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        view()->setMinimumWidth(view()->sizeHintForColumn(0) + scrollBar + 2 * view()->frameWidth() + 8);
    }
}

void PadSelector::textsChanged()
{
    // A list never opened is not built yet, and is not built for this.
    if (auto *open = findChild<QAbstractItemView *>())
        open->setMinimumWidth(0);
}

int PadSelector::textWidth() const
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // Styles keep a pixel clear on either side of the text.
    return field.width() - 2;
}

namespace {

int WidestText(const QFont &font, const QStringList &texts, qsizetype *widestAt = nullptr)
{
    const QFontMetrics metrics(font);
    int widest = 0;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const int width = metrics.horizontalAdvance(texts[i]);
        if (width > widest) {
            widest = width;
            if (widestAt)
                *widestAt = i;
        }
    }
    return widest;
}

} // namespace

QFont PadSelector::FittingFont(const QFont &font, const QStringList &texts, int width)
{
    constexpr int kNarrowest = 60; // per cent: narrower is no longer easy to read
    qsizetype widestAt = 0;
    int widest = WidestText(font, texts, &widestAt);
    if (widest <= width || widest == 0)
        return font;
    QFont narrowed = font;
    // Widths scale almost in proportion; hinting can add a pixel, so step on
    // until the widest text really fits. A stretch at which the text that was
    // widest does not fit is passed over without measuring all 128 again.
    for (int stretch = qMin(99, 100 * width / widest); stretch >= kNarrowest; --stretch) {
        narrowed.setStretch(stretch);
        if (QFontMetrics(narrowed).horizontalAdvance(texts[widestAt]) <= width && WidestText(narrowed, texts) <= width)
            break;
    }
    return narrowed;
}

} // namespace ui
