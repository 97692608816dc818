#pragma once

// Qt
#include <QIdentityProxyModel>
#include <QStringList>

// Std
#include <array>

// lib
#include "editor/comparison.h"
#include "editor/setuptable.h"

namespace editor {

// The table of all setups with a comparison laid over it, as the overview
// shows it. While nothing is compared it is the table itself. While a file is
// compared, a cell whose note differs from the file's shows the file's note
// in place of its short name ("\u2260 35" over "was 36") and says so to a
// screen reader ("differs from kit.syx: 36 / C3 / Bass Drum 1"); a cell the
// file is too short for reads "not in file"; a setup with a differing pad
// carries a "\u2260" in its row header. Under a sampler's map, a held note
// the map plays nothing on keeps its "\u2205" beside the "\u2260". The
// signs are text, so a view shows them whatever its colours.
class ComparedTable : public QIdentityProxyModel
{
    Q_OBJECT

public:
    enum Role {
        DiffersRole = SetupTable::NoSoundRole + 1, // bool: the note differs from the file's
        NotInFileRole,                             // bool: the file ends before this pad
    };

    ComparedTable(SetupTable &table, const Comparison &comparison, QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The widest lines a cell and a row header show while comparing, for a
    // view to size itself once for both states.
    static QStringList widestCellLines();
    static QString widestSetupHeader();

private:
    // What a cell shows of the comparison, to tell which cells a new one
    // changes: only those are repainted, since a repaint of all 384 cells
    // costs far more than the comparison itself.
    struct Shown
    {
        Comparison::Pad pad = Comparison::Pad::Same;
        int otherNote = SetupTable::kNoNote;
    };

    void showWholeComparison();
    void showSetup(int setup);
    // Tells the views of the cells of a row whose comparison changed, and of
    // its header; with a new file, of every cell marked before or now.
    void showChangesInRow(int setup, bool newFile);

    const SetupTable &m_table;
    const Comparison &m_comparison;
    std::array<std::array<Shown, dump::kPadCount>, dump::kSetupCount> m_shown{};
    std::array<bool, dump::kSetupCount> m_shownSetupDiffers{};
    QString m_shownPath;
};

} // namespace editor
