/*
 * Presents the hit recorder's log as a flat table whose cells are read from the recorder whenever
 * the view asks. The model keeps only two numbers: the rows it has announced and the log total it
 * last saw. sync compares these with the log to announce rows lost at the front, rows added at the
 * back, or a reset. Note cells are redrawn when the sound names change.
 */
#include "ui/hits/hitsmodel.h"

// lib
#include "editor/setuptable.h"
#include "play/hitrecorder.h"

// Std
#include <algorithm>

namespace ui {

HitsModel::HitsModel(const play::HitRecorder &recorder, const editor::SetupTable &table, QObject *parent)
    : QAbstractTableModel(parent)
    , m_recorder(recorder)
    , m_table(table)
{
    // Only the Note column reads the sound names; with no rows there is no range to report.
    connect(&m_table, &editor::SetupTable::soundNamesChanged, this, [this] {
        if (m_rows)
            emit dataChanged(index(0, Note), index(m_rows - 1, Note));
    });
    // Takes in hits logged before the model existed, since m_rows and m_total both start at zero.
    sync();
}

int HitsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int HitsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant HitsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows)
        return {};
    const play::HitRow &row = m_recorder.log().row(static_cast<std::size_t>(index.row()));
    if (role == Qt::TextAlignmentRole)
        return index.column() == Time || index.column() == Velocity || index.column() == Gap
            ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
            : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return {};
    switch (index.column()) {
    case Time:
        return m_recorder.timeText(row);
    case Pads:
        return m_recorder.padsText(row);
    case Note:
        return play::HitRecorder::NoteText(row, m_table.soundNames());
    case Velocity:
        return int{row.velocity};
    case Gap:
        return m_recorder.gapText(row);
    case Flag:
        return m_recorder.flagText(row);
    default:
        return {};
    }
}

QVariant HitsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const char *const kTitles[ColumnCount] = {"Time (ms)", "Pad", "Note", "Velocity", "Since same note (ms)",
                                                     "Flag"};
    return section >= 0 && section < ColumnCount ? QString::fromLatin1(kTitles[section]) : QVariant();
}

void HitsModel::sync()
{
    const play::HitLog &log = m_recorder.log();
    const int rows = static_cast<int>(log.size());
    // Example with a log that keeps 100 rows: a total of 400 after 500 means a clear; 700 after
    // 500 means 200 new hits, more than the log keeps, so no shown row survives.
    if (log.total() < m_total || log.total() - m_total > rows) {
        // Cleared, or more came than the log keeps: start the view again.
        beginResetModel();
        m_rows = rows;
        m_total = log.total();
        endResetModel();
        return;
    }
    const int added = static_cast<int>(log.total() - m_total);
    // Example: 100 rows shown, total goes from 500 to 503, log still holds 100: added is 3 and
    // dropped is 3, so rows 0 to 2 are removed, then rows 97 to 99 are inserted.
    const int dropped = m_rows + added - rows;
    if (dropped > 0) {
        beginRemoveRows({}, 0, dropped - 1);
        m_rows -= dropped;
        endRemoveRows();
    }
    if (added > 0) {
        beginInsertRows({}, m_rows, m_rows + added - 1);
        m_rows += added;
        m_total = log.total();
        endInsertRows();
    }
}

} // namespace ui
