#pragma once

// Qt
#include <QStyledItemDelegate>

namespace ui {

// Draws the overview's cells: centred, a changed-but-unsaved cell in bold on
// a tinted ground (its text carries a marker as well, so colour is never the
// only sign), a heavier rule where a pad family begins, and while comparing a
// frame around a cell that differs from the file (its text says so too).
class OverviewDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};

} // namespace ui
