#pragma once

// Qt
#include <QTableView>

namespace ui {

// A table view that repaints only the cells a change of data covers. Qt's
// item views repaint the whole table for any change of more than one cell,
// and lay out and repaint every cell when a header's text changes; with two
// lines of text in each cell, a recording, which changes one row and its
// header, cost the overview the painting of all of them.
//
// Tabbed into, it also tells a screen reader of the cell under the cursor
// once more, after the table itself: Qt tells of the cell first, and Orca
// then says the table alone and never the cell.
class ChangedCellsTable : public QTableView
{
    Q_OBJECT

public:
    using QTableView::QTableView;

    void setModel(QAbstractItemModel *model) override;

protected:
    void focusInEvent(QFocusEvent *event) override;
    void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                     const QList<int> &roles = QList<int>()) override;

private:
    void tellOfCurrentCell();
};

} // namespace ui
