#pragma once

// Qt
#include <QStyledItemDelegate>

namespace ui {

// Draws the overview's cells: centred, a changed-but-unsaved cell in bold on
// a tinted ground (its text carries a marker as well, so colour is never the
// only sign), a heavier rule where a pad family begins, while comparing a
// frame around a cell that differs from the file (its text says so too), and
// under a sampler's map a hatched ground where the map plays nothing on the
// note (beside its text's "\u2205"). A sound's name longer than the cell ends
// in an ellipsis; the tool tip has it whole.
class OverviewDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // Public for the tests: the text and font a cell is drawn with.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};

} // namespace ui
