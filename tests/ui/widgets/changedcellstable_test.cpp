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

// Every cell on the offscreen platform's screen.
void Place(QTableView &view)
{
    view.horizontalHeader()->setDefaultSectionSize(28);
    view.verticalHeader()->setDefaultSectionSize(24);
    view.resize(760, 520);
}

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
    Notes notes;
    ui::ChangedCellsTable view;
    auto *delegate = new CountingDelegate(&view);
    view.setItemDelegate(delegate);
    view.setModel(&notes);
    view.setEditTriggers(QAbstractItemView::NoEditTriggers);
    Place(view);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QTRY_COMPARE(delegate->painted.size(), kRows * kColumns);

    delegate->painted.clear();
    notes.change(range[0], range[1], range[2], range[3]);
    QTRY_VERIFY(!delegate->painted.isEmpty());
    QTest::qWait(20); // nothing more to come
    QCOMPARE(delegate->painted, Cells(range[0], range[1], range[2], range[3]));
}

// With sections moved, a range's cells no longer lie in one block on screen;
// each is still painted anew.
void ChangedCellsTableTest::aColumnMovedStillPaintsItsCells()
{
    Notes notes;
    ui::ChangedCellsTable view;
    auto *delegate = new CountingDelegate(&view);
    view.setItemDelegate(delegate);
    view.setModel(&notes);
    view.setEditTriggers(QAbstractItemView::NoEditTriggers);
    view.horizontalHeader()->moveSection(0, kColumns - 1);
    Place(view);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QTRY_COMPARE(delegate->painted.size(), kRows * kColumns);

    delegate->painted.clear();
    notes.change(1, 0, 1, 2);
    QTRY_VERIFY(!delegate->painted.isEmpty());
    QTest::qWait(20);
    QVERIFY(delegate->painted.contains(Cells(1, 0, 1, 2)));
}

// A recording marks its setup's name; the header repaints that, not the cells.
void ChangedCellsTableTest::aRenamedRowPaintsNoCell()
{
    Notes notes;
    ui::ChangedCellsTable view;
    auto *delegate = new CountingDelegate(&view);
    view.setItemDelegate(delegate);
    view.setModel(&notes);
    view.setEditTriggers(QAbstractItemView::NoEditTriggers);
    view.verticalHeader()->setFixedWidth(40);
    Place(view);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QTRY_COMPARE(delegate->painted.size(), kRows * kColumns);

    delegate->painted.clear();
    notes.renameRow(4, QStringLiteral("*E"));
    QTest::qWait(50); // past Qt's delayed layout
    QCOMPARE(delegate->painted, QSet<QString>());
    QCOMPARE(view.verticalHeader()->model()->headerData(4, Qt::Vertical).toString(), QStringLiteral("*E"));
}

// A header free to grow takes the room from the cells, which move and are
// painted again where they now lie.
void ChangedCellsTableTest::aWiderRowHeaderMovesTheCells()
{
    Notes notes;
    ui::ChangedCellsTable view;
    view.setModel(&notes);
    view.setEditTriggers(QAbstractItemView::NoEditTriggers);
    Place(view);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const int before = view.viewport()->geometry().left();

    notes.renameRow(4, QStringLiteral("A much longer name"));
    QTRY_VERIFY(view.viewport()->geometry().left() > before);
    QCOMPARE(view.viewport()->geometry().left(), view.verticalHeader()->geometry().right() + 1);
}

QTEST_MAIN(ChangedCellsTableTest)
#include "changedcellstable_test.moc"
