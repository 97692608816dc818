#include "ui/padselector.h"

// Qt
#include <QAbstractItemView>
#include <QScrollBar>
#include <QStyle>

namespace ui {

PadSelector::PadSelector(QWidget *parent)
    : QComboBox(parent)
{
    setEditable(false);
    // Measuring 128 texts for a size hint nobody uses would slow the start.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(1);
    setMaxVisibleItems(16);
}

void PadSelector::showPopup()
{
    // Measured on first opening only: the texts never change.
    if (view()->minimumWidth() == 0) {
        const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        view()->setMinimumWidth(view()->sizeHintForColumn(0) + scrollBar + 2 * view()->frameWidth() + 8);
    }
    QComboBox::showPopup();
}

} // namespace ui
