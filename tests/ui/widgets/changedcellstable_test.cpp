// The table repaints the cells a change covers and no others, where Qt's own
// view repaints every cell for a change of more than one.

// lib
#include "ui/widgets/changedcellstable.h"

// Qt
#include <QAbstractTableModel>
#include <QHeaderView>
#include <QSet>
#include <QStyledItemDelegate>
#include <QTest>

namespace {

constexpr int kRows = 16;
constexpr int kColumns = 24;

// Two lines in every cell, as in the overview; change() alters a block of
// cells and reports it as one range.
class Notes : public QAbstractTableModel
{
public:
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : kRows; }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : kColumns; }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        if (orientation == Qt::Vertical)
            return m_rowName[section];
        return QString::number(section);
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        return QStringLiteral("%1\nC%2").arg(m_note[index.row()][index.column()]).arg(index.column());
    }

    void change(int top, int left, int bottom, int right)
    {
        for (int row = top; row <= bottom; ++row)
            for (int column = left; column <= right; ++column)
                ++m_note[row][column];
        emit dataChanged(index(top, left), index(bottom, right), {Qt::DisplayRole});
    }

    void renameRow(int row, const QString &name)
    {
        m_rowName[row] = name;
        emit headerDataChanged(Qt::Vertical, row, row);
    }

private:
    int m_note[kRows][kColumns] = {};
    QString m_rowName[kRows] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P"};
};

// Counts the cells painted, as "row:column".
class CountingDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        painted.insert(QStringLiteral("%1:%2").arg(index.row()).arg(index.column()));
        QStyledItemDelegate::paint(painter, option, index);
    }
    mutable QSet<QString> painted;
};

QSet<QString> Cells(int top, int left, int bottom, int right)
{
    QSet<QString> cells;
    for (int row = top; row <= bottom; ++row)
        for (int column = left; column <= right; ++column)
            cells.insert(QStringLiteral("%1:%2").arg(row).arg(column));
    return cells;
}

// The table over its model with every cell on the offscreen platform's
// screen, counting the cells it paints.
struct ShownTable
{
    ShownTable()
    {
        view.setItemDelegate(delegate);
        view.setModel(&notes);
        view.setEditTriggers(QAbstractItemView::NoEditTriggers);
        view.horizontalHeader()->setDefaultSectionSize(28);
        view.verticalHeader()->setDefaultSectionSize(24);
        view.resize(760, 520);
    }

    // Shown and painted whole once; the count then starts afresh.
    bool show()
    {
        view.show();
        if (!QTest::qWaitForWindowExposed(&view)
            || !QTest::qWaitFor([this] { return delegate->painted.size() == kRows * kColumns; }))
            return false;
        delegate->painted.clear();
        return true;
    }

    Notes notes;
    ui::ChangedCellsTable view;
    CountingDelegate *delegate = new CountingDelegate(&view);
};

} // namespace

class ChangedCellsTableTest : public QObject
{
    Q_OBJECT

private slots:
    void paintsTheChangedCellsOnly_data();
    void paintsTheChangedCellsOnly();
    void aColumnMovedStillPaintsItsCells();
    void aRenamedRowPaintsNoCell();
    void aWiderRowHeaderMovesTheCells();
};

void ChangedCellsTableTest::paintsTheChangedCellsOnly_data()
{
    QTest::addColumn<QList<int>>("range"); // top, left, bottom, right

    QTest::newRow("one cell") << QList<int>{3, 4, 3, 4};
    QTest::newRow("a recorded setup: one row") << QList<int>{5, 0, 5, kColumns - 1};
    QTest::newRow("part of a row") << QList<int>{15, 7, 15, 12};
    QTest::newRow("a block of rows") << QList<int>{2, 3, 4, 9};
    QTest::newRow("the whole table") << QList<int>{0, 0, kRows - 1, kColumns - 1};
}

void ChangedCellsTableTest::paintsTheChangedCellsOnly()
{
    QFETCH(QList<int>, range);
    ShownTable table;
    QVERIFY(table.show());
    table.notes.change(range[0], range[1], range[2], range[3]);
    QTRY_VERIFY(!table.delegate->painted.isEmpty());
    QTest::qWait(20); // nothing more to come
    QCOMPARE(table.delegate->painted, Cells(range[0], range[1], range[2], range[3]));
}

// With sections moved, a range's cells no longer lie in one block on screen;
// each is still painted anew.
void ChangedCellsTableTest::aColumnMovedStillPaintsItsCells()
{
    ShownTable table;
    table.view.horizontalHeader()->moveSection(0, kColumns - 1);
    QVERIFY(table.show());
    table.notes.change(1, 0, 1, 2);
    QTRY_VERIFY(!table.delegate->painted.isEmpty());
    QTest::qWait(20);
    QVERIFY(table.delegate->painted.contains(Cells(1, 0, 1, 2)));
}

// A recording marks its setup's name; the header repaints that, not the cells.
void ChangedCellsTableTest::aRenamedRowPaintsNoCell()
{
    ShownTable table;
    table.view.verticalHeader()->setFixedWidth(40);
    QVERIFY(table.show());
    table.notes.renameRow(4, QStringLiteral("*E"));
    QTest::qWait(50); // past Qt's delayed layout
    QCOMPARE(table.delegate->painted, QSet<QString>());
    QCOMPARE(table.view.verticalHeader()->model()->headerData(4, Qt::Vertical).toString(), QStringLiteral("*E"));
}

// A header free to grow takes the room from the cells, which move and are
// painted again where they now lie.
void ChangedCellsTableTest::aWiderRowHeaderMovesTheCells()
{
    ShownTable table;
    QVERIFY(table.show());
    const int before = table.view.viewport()->geometry().left();

    table.notes.renameRow(4, QStringLiteral("A much longer name"));
    QTRY_VERIFY(table.view.viewport()->geometry().left() > before);
    QCOMPARE(table.view.viewport()->geometry().left(), table.view.verticalHeader()->geometry().right() + 1);
}

QTEST_MAIN(ChangedCellsTableTest)
#include "changedcellstable_test.moc"
