/*
 * Lays a comparison over the setup table by answering cell and row-header queries itself where the
 * comparison marks them, and handing every other query to the table unchanged. Each cell's state
 * comes from Comparison::pad, and data builds the two-line display text, tool tip and
 * screen-reader words from it. The comparison's signals drive showWholeComparison and showSetup,
 * which set each cell against the state last shown in m_shown and emit dataChanged only over the
 * span of columns that changed, plus headerDataChanged for the row.
 */
#include "editor/comparedtable.h"

// lib
#include "editor/cells.h"

namespace editor {

namespace {

const QString kDiffersMarker = QStringLiteral("\u2260 ");
const QString kWas = QStringLiteral("was ");
// A fit proposes a note rather than remembering one.
const QString kTo = QStringLiteral("to ");
// The file's field holds no note: an en dash, as a chart leaves a gap.
const QString kNoOtherNote = QStringLiteral("\u2013");
const QString kNotInFile = QStringLiteral("not in file");

// An empty text for a pad without a note, the number otherwise.
QString NumberOrNothing(int note)
{
    return note == SetupTable::kNoNote ? QString() : QString::number(note);
}

} // namespace

ComparedTable::ComparedTable(SetupTable &table, const Comparison &comparison, QObject *parent)
    : QIdentityProxyModel(parent)
    , m_table(table)
    , m_comparison(comparison)
{
    // The identity proxy maps every index to the same cell of the table, so rows are setups and
    // columns the table's columns.
    setSourceModel(&table);
    // Without these connections m_shown would fall out of step and views would keep stale marks.
    connect(&m_comparison, &Comparison::compared, this, &ComparedTable::showWholeComparison);
    connect(&m_comparison, &Comparison::setupCompared, this, &ComparedTable::showSetup);
}

QVariant ComparedTable::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const int setup = index.row();
    // Columns follow the table's own order, not kPadOrder, so the pad is found from the column
    // before the comparison is asked.
    const int pad = SetupTable::padOfColumn(index.column());
    const Comparison::Pad state = m_comparison.pad(setup, pad);
    // These two roles are answered for every cell; while nothing is compared every pad reads Same,
    // so both are false.
    if (role == DiffersRole)
        return state == Comparison::Pad::Differs;
    if (role == NotInFileRole)
        return state == Comparison::Pad::NotInFile;
    const QVariant own = QIdentityProxyModel::data(index, role);
    // An unmarked cell, and every cell while nothing is compared, is exactly the table's.
    if (state == Comparison::Pad::Same)
        return own;

    const bool differs = state == Comparison::Pad::Differs;
    const QString name = m_comparison.fileName();
    // The other note in the names the table goes by; why there is none in
    // the comparison's own words.
    const int otherNote = m_comparison.otherNote(setup, pad);
    const QString other = otherNote == SetupTable::kNoNote
        ? m_comparison.otherEntry(setup, pad)
        : QString::fromStdString(m_table.soundNames().entryWords(otherNote));
    switch (role) {
    case Qt::DisplayRole: {
        // These roles come back through data(), whose default case hands them straight to the
        // table.
        const bool unsaved = index.data(SetupTable::UnsavedRole).toBool();
        const bool silent = index.data(SetupTable::NoSoundRole).toBool();
        const QString held = NumberOrNothing(index.data(SetupTable::NoteRole).toInt());
        // The markers always stand in the same order, unsaved, differs, no sound; trimming drops
        // the blank a marker leaves when the cell holds no note.
        const QString top = (unsaved ? kUnsavedMarker : QString()) + (differs ? kDiffersMarker : QString())
            + (silent ? kNoSoundMarker : QString()) + held;
        // A text comparison proposes notes, so its second line reads "to 36", a file's reads "was
        // 36"; an en dash stands for no note in the other field, and a NotInFile cell reads "not
        // in file".
        const QString bottom = differs ? (m_comparison.comparingText() ? kTo : kWas)
                + (otherNote == SetupTable::kNoNote ? kNoOtherNote : QString::number(otherNote))
                                       : kNotInFile;
        return top.trimmed() + QLatin1Char('\n') + bottom;
    }
    case Qt::ToolTipRole:
        // The table's own tip stays on the first line; the second names the compared file and
        // either its entry for the pad or that the file ends first.
        return own.toString() + QLatin1Char('\n')
            + (differs ? QStringLiteral("In %1: %2").arg(name, other)
                       : QStringLiteral("Not in %1: the file ends before this pad").arg(name));
    case Qt::AccessibleTextRole:
    case Qt::AccessibleDescriptionRole: {
        const QString words = differs ? QStringLiteral("differs from %1: %2").arg(name, other)
                                      : QStringLiteral("not in %1: the file ends before this pad").arg(name);
        const QString ownWords = own.toString();
        // A cell with no words of its own gives only the comparison's words, without a leading
        // comma.
        return ownWords.isEmpty() ? words : ownWords + QStringLiteral(", ") + words;
    }
    default:
        return own;
    }
}

QVariant ComparedTable::headerData(int section, Qt::Orientation orientation, int role) const
{
    const QVariant own = QIdentityProxyModel::headerData(section, orientation, role);
    // Only setups with a Differs pad change their header; a setup the file is merely too short for
    // keeps its plain one.
    if (orientation != Qt::Vertical || !m_comparison.setupDiffers(section))
        return own;
    switch (role) {
    case Qt::DisplayRole: {
        // After the unsaved mark, so both signs line up down the rows.
        QString text = own.toString();
        // A header that begins with the unsaved mark gets the differs mark right after it,
        // otherwise at the very front.
        const qsizetype at = text.startsWith(kUnsavedMarker) ? kUnsavedMarker.size() : 0;
        return text.insert(at, kDiffersMarker);
    }
    case Qt::ToolTipRole:
    case Qt::AccessibleTextRole: {
        int differing = 0;
        // Counted over kPadOrder indices, which pad() takes directly; the count is at least one
        // here, since setupDiffers held.
        for (int k = 0; k < dump::kPadCount; ++k)
            differing += m_comparison.pad(section, k) == Comparison::Pad::Differs ? 1 : 0;
        return own.toString() + QStringLiteral(", ")
            + (differing == 1 ? QStringLiteral("1 pad differs from ")
                              : QString::number(differing) + QStringLiteral(" pads differ from "))
            + m_comparison.fileName();
    }
    default:
        return own;
    }
}

QStringList ComparedTable::widestCellLines()
{
    // Each line carries the widest note, 127, and every marker that can stand before it.
    return {kUnsavedMarker + kDiffersMarker + kNoSoundMarker + QStringLiteral("127"), kWas + QStringLiteral("127"),
            kNotInFile};
}

QString ComparedTable::widestSetupHeader()
{
    return kUnsavedMarker + kDiffersMarker + QStringLiteral("Setup 16");
}

void ComparedTable::showWholeComparison()
{
    // The path is empty while nothing is compared, so stopping also counts as a new file and every
    // cell marked before is repainted.
    const QString path = m_comparison.comparing() ? m_comparison.path() : QString();
    const bool newFile = path != m_shownPath;
    m_shownPath = path;
    for (int s = 0; s < dump::kSetupCount; ++s)
        showChangesInRow(s, newFile);
}

void ComparedTable::showSetup(int setup)
{
    // A setup outside the grid has no row in m_shown and is ignored.
    if (setup >= 0 && setup < dump::kSetupCount)
        showChangesInRow(setup, false);
}

void ComparedTable::showChangesInRow(int setup, bool newFile)
{
    // first and last bound the changed columns so one dataChanged covers them; unchanged columns
    // lying between are repainted as well.
    int first = -1;
    int last = -1;
    for (int c = 0; c < dump::kPadCount; ++c) {
        const int pad = SetupTable::padOfColumn(c);
        const Comparison::Pad state = m_comparison.pad(setup, pad);
        // A cell the same as the file's shows nothing of the file's note.
        const Shown now{state,
                        state == Comparison::Pad::Same ? SetupTable::kNoNote : m_comparison.otherNote(setup, pad)};
        Shown &before = m_shown[static_cast<std::size_t>(setup)][static_cast<std::size_t>(c)];
        // The file's name is in every marked cell's tool tip and words.
        const bool marked = now.pad != Comparison::Pad::Same || before.pad != Comparison::Pad::Same;
        // Example: a cell going from Differs with other note 36 to Differs with 38 is repainted,
        // since its second line shows the note; with a new file any cell marked before or now is,
        // since its tool tip names the file.
        if (now.pad != before.pad || now.otherNote != before.otherNote || (newFile && marked)) {
            first = first < 0 ? c : first;
            last = c;
        }
        // Stored even when unchanged, so the next call compares against what the views now show.
        before = now;
    }
    if (first >= 0)
        emit dataChanged(index(setup, first), index(setup, last));
    bool &setupDiffered = m_shownSetupDiffers[static_cast<std::size_t>(setup)];
    const bool differs = m_comparison.setupDiffers(setup);
    // A changed cell also refreshes the header, because the header's tool tip counts the differing
    // pads.
    if (differs != setupDiffered || (newFile && differs) || first >= 0)
        emit headerDataChanged(Qt::Vertical, setup, setup);
    setupDiffered = differs;
}

} // namespace editor
