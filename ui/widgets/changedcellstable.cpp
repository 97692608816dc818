#include "ui/widgets/changedcellstable.h"

// Qt
#include <QAccessible>

namespace ui {

namespace {

// Beyond this many cells, working out their rectangles costs more than
// painting the table.
constexpr int kMostCellsToPlace = 1024;

} // namespace

void ChangedCellsTable::setModel(QAbstractItemModel *model)
{
    if (QAbstractItemModel *before = this->model())
        disconnect(before, &QAbstractItemModel::headerDataChanged, this, nullptr);
    QTableView::setModel(model);
    if (!model)
        return;
    // The headers repaint their own sections; the cells move only when a
    // header's size changes, which laying out the view's frame takes care of.
    disconnect(model, &QAbstractItemModel::headerDataChanged, this, nullptr);
    connect(model, &QAbstractItemModel::headerDataChanged, this, [this] { updateGeometries(); });
}

void ChangedCellsTable::focusInEvent(QFocusEvent *event)
{
    QTableView::focusInEvent(event);
    QMetaObject::invokeMethod(this, &ChangedCellsTable::tellOfCurrentCell, Qt::QueuedConnection);
}

void ChangedCellsTable::tellOfCurrentCell()
{
    const QModelIndex current = currentIndex();
    if (!QAccessible::isActive() || !hasFocus() || !current.isValid())
        return;
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(this);
    if (!table || !table->tableInterface())
        return;
    QAccessibleInterface *cell = table->tableInterface()->cellAt(current.row(), current.column());
    if (!cell)
        return;
    QAccessibleEvent focus(this, QAccessible::Focus);
    focus.setChild(table->indexOfChild(cell));
    QAccessible::updateAccessibility(&focus);
}

void ChangedCellsTable::dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &roles)
{
    const int rows = bottomRight.row() - topLeft.row() + 1;
    const int columns = bottomRight.column() - topLeft.column() + 1;
    // One cell, a table that can be edited (an open editor takes the new
    // data there), or a range this view cannot place: Qt's own way.
    if (topLeft == bottomRight || !topLeft.isValid() || !bottomRight.isValid() || topLeft.model() != model()
        || topLeft.parent() != bottomRight.parent() || rows < 1 || columns < 1 || rows * columns > kMostCellsToPlace
        || editTriggers() != NoEditTriggers) {
        QTableView::dataChanged(topLeft, bottomRight, roles);
        return;
    }

    if (isVisible()) {
        // Each cell, since sections can be moved or hidden.
        QRect dirty;
        for (int row = topLeft.row(); row <= bottomRight.row(); ++row)
            for (int column = topLeft.column(); column <= bottomRight.column(); ++column)
                dirty |= visualRect(model()->index(row, column, topLeft.parent()));
        dirty &= viewport()->rect();
        if (!dirty.isEmpty())
            viewport()->update(dirty);
    }

    // What QAbstractItemView tells assistive technology and the layout.
    if (QAccessible::isActive()) {
        QAccessibleTableModelChangeEvent event(this, QAccessibleTableModelChangeEvent::DataChanged);
        event.setFirstRow(topLeft.row());
        event.setFirstColumn(topLeft.column());
        event.setLastRow(bottomRight.row());
        event.setLastColumn(bottomRight.column());
        QAccessible::updateAccessibility(&event);
    }
    if (sizeAdjustPolicy() != AdjustIgnored)
        updateGeometry();
}

} // namespace ui
