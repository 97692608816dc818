#pragma once

// Qt
#include <QAbstractTableModel>

namespace editor {
class SetupTable;
} // namespace editor

namespace play {
class HitRecorder;
} // namespace play

namespace ui {

// The log's rows as the hits window's table shows them. It catches up with
// the log when told to (sync), so hits that come together reach the view as
// one change.
class HitsModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { Time, Pads, Note, Velocity, Gap, Flag, ColumnCount };

    HitsModel(const play::HitRecorder &recorder, const editor::SetupTable &table, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Takes in what the log gained, lost to its cap, or lost to a clear.
    void sync();

private:
    const play::HitRecorder &m_recorder;
    const editor::SetupTable &m_table;
    int m_rows = 0;
    qint64 m_total = 0;
};

} // namespace ui
