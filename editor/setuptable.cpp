/*
 * Presents the dump as a setup-by-pad grid of notes and marks every field that differs from the
 * text last loaded, received or saved. A cell's field is found by mapping its column through
 * kColumnPads to the dump's pad index and reading that field from the editor's text. readSetup
 * caches the decoded note and compares the raw field with m_savedFields. takeWholeDump refreshes
 * the snapshot and every setup, takeSetup rereads one setup against the old snapshot, and data and
 * headerData answer from these caches and the current SoundNames.
 */
#include "editor/setuptable.h"

// lib
#include "dump/hexdigit.h"
#include "editor/cells.h"
#include "editor/editor.h"
#include "editor/notelist.h"

// Std
#include <algorithm>
#include <string_view>
#include <utility>

namespace editor {

namespace {

// The pads by family and number; each family starts where its letter changes.
constexpr std::array<std::string_view, dump::kPadCount> kColumnPads = {
    "T1", "T2", "T3", "T4", "E1", "E2", "E3", "E4", "C1", "C2", "C3", "C4",
    "F1", "F2", "F3", "L1", "L2", "L3", "L4", "L5", "R1", "R2", "R3", "R4",
};

// Shared by a cell's accessible text and description and by the setup header's tool tip.
const QString kUnsavedWords = QStringLiteral("changed, not saved");

// data reads an empty result as the dump ending before this pad.
std::string FieldOfColumn(const std::string &text, int setup, int column)
{
    return dump::ReadField(text, dump::FieldPosition(setup, SetupTable::padOfColumn(column)));
}

// Read here without the hex conversion's message box: a view of the whole
// dump must not raise up to 384 boxes.
int NoteOfField(const std::string &field)
{
    // Exactly two characters are needed: "3F" gives 3 * 16 + 15 = 63, while "7" or "07A" name no
    // note.
    if (field.size() != 2)
        return SetupTable::kNoNote;
    const int high = dump::HexDigitValue(static_cast<unsigned char>(field[0]));
    const int low = dump::HexDigitValue(static_cast<unsigned char>(field[1]));
    if (high < 0 || low < 0)
        return SetupTable::kNoNote;
    // Two hex digits can reach 255, so 80-FF are turned away here: "80" gives 128, one past the
    // last note.
    const int value = high * 16 + low;
    return value < kNoteCount ? value : SetupTable::kNoNote;
}

// Setups count from zero inside and from one on screen: setup 0 reads "Setup 1".
QString SetupName(int setup)
{
    return QStringLiteral("Setup %1").arg(setup + 1);
}

} // namespace

SetupTable::SetupTable(Editor &editor, QObject *parent)
    : QAbstractTableModel(parent)
    , m_editor(editor)
{
    // Whatever the editor holds at the start counts as the file's text.
    takeWholeDump();
    // A new dump and a saved one alike: what the editor holds is now the file's.
    connect(&m_editor, &Editor::dumpReplaced, this, &SetupTable::takeWholeDump);
    connect(&m_editor, &Editor::dumpSaved, this, &SetupTable::takeWholeDump);
    // A recording rereads only its own setup and leaves the snapshot as it was, so the fields it
    // changed come out marked unsaved.
    connect(&m_editor, &Editor::setupRecorded, this, &SetupTable::takeSetup);
}

void SetupTable::setSoundNames(SoundNames names)
{
    m_names = std::move(names);
    // Every cell's text and tool tip depend on the names, so the whole grid is reported changed.
    emit dataChanged(index(0, 0), index(dump::kSetupCount - 1, dump::kPadCount - 1));
    emit soundNamesChanged();
}

int SetupTable::rowCount(const QModelIndex &parent) const
{
    // A flat table: only the invisible root has rows and columns.
    return parent.isValid() ? 0 : dump::kSetupCount;
}

int SetupTable::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : dump::kPadCount;
}

QVariant SetupTable::data(const QModelIndex &index, int role) const
{
    const int setup = index.row();
    const int column = index.column();
    // Even when the index is valid, its row and column are checked, so no role reads outside the
    // grid.
    if (!index.isValid() || !IsCell(setup, column))
        return {};
    const int value = note(setup, column);
    const bool unsaved = isUnsaved(setup, column);
    // Tool tips and speech take the entry as words; only EntryTextRole keeps
    // its exact text, blank and all, for the files that quote it.
    const QString entry = QString::fromStdString(m_names.entryWords(value));

    // Only under a sampler's map; General MIDI's texts stay as they always were.
    const bool silent = value != kNoNote && m_names.playsNothing(value);
    // Built once per call and appended by both the tool tip and the spoken text.
    const QString noSound = silent ? QStringLiteral("no sound in ") + QString::fromStdString(m_names.title())
                                   : QString();

    switch (role) {
    case Qt::DisplayRole: {
        const QString mark = unsaved ? kUnsavedMarker : QString();
        // A cell without a note shows only the marker, trimmed of its spacing, or nothing when its
        // field is saved.
        if (value == kNoNote)
            return mark.trimmed();
        // Two lines, the number above the short name, with the no-sound marker before the number
        // when the chosen map plays nothing on the note.
        return mark + (silent ? kNoSoundMarker : QString()) + QString::number(value) + QLatin1Char('\n')
            + QString::fromStdString(m_names.shortName(value));
    }
    case Qt::ToolTipRole: {
        QString tip = entry;
        if (value == kNoNote) {
            // The cache holds only kNoNote, so the tip reads the raw field from the dump again to
            // say why there is no note.
            const std::string field = FieldOfColumn(m_editor.dumpText(), setup, column);
            tip = field.empty() ? QStringLiteral("No note: the dump ends before this pad")
                                : QStringLiteral("No note: the field holds %1").arg(QString::fromStdString(field));
        }
        if (silent)
            tip += QLatin1Char('\n') + noSound;
        return unsaved ? tip + QStringLiteral("\nRecorded, not saved") : tip;
    }
    case Qt::AccessibleTextRole: {
        QString words = SetupName(setup) + QStringLiteral(", pad ") + padName(column) + QStringLiteral(", ")
            + (value == kNoNote ? QStringLiteral("no note") : entry);
        if (unsaved)
            words += QStringLiteral(", ") + kUnsavedWords;
        return silent ? words + QStringLiteral(", ") + noSound : words;
    }
    case Qt::AccessibleDescriptionRole:
        return unsaved ? kUnsavedWords : QString();
    case NoteRole:
        return value;
    case EntryTextRole:
        // The exact entry with any trailing blank kept, unlike the words form used by the tool tip
        // and speech.
        return value == kNoNote ? QString() : QString::fromStdString(m_names.entry(value));
    case ShortNameRole:
        return value == kNoNote ? QString() : QString::fromStdString(m_names.shortName(value));
    case UnsavedRole:
        return unsaved;
    case NoSoundRole:
        return silent;
    default:
        return {};
    }
}

QVariant SetupTable::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Columns carry pad names; rows carry setup names, with the unsaved marker on setups that hold
    // recordings.
    if (orientation == Qt::Horizontal) {
        if (section < 0 || section >= dump::kPadCount)
            return {};
        if (role == Qt::DisplayRole)
            return padName(section);
        if (role == Qt::ToolTipRole || role == Qt::AccessibleTextRole)
            return QStringLiteral("Pad ") + padName(section);
        return {};
    }
    if (section < 0 || section >= dump::kSetupCount)
        return {};
    const bool unsaved = isSetupUnsaved(section);
    switch (role) {
    case Qt::DisplayRole:
        return (unsaved ? kUnsavedMarker : QString()) + SetupName(section);
    case Qt::ToolTipRole:
    case Qt::AccessibleTextRole:
        return unsaved ? SetupName(section) + QStringLiteral(", ") + kUnsavedWords : SetupName(section);
    case UnsavedRole:
        return unsaved;
    default:
        return {};
    }
}

int SetupTable::padOfColumn(int column)
{
    // Built on the first call: for each column, the dump's index of the pad named there.
    static const std::array<int, dump::kPadCount> pads = [] {
        std::array<int, dump::kPadCount> found{};
        for (int c = 0; c < dump::kPadCount; ++c)
            found[At(c)] = dump::PadIndex(kColumnPads[At(c)]);
        return found;
    }();
    // Any column outside the grid gives -1.
    return column >= 0 && column < dump::kPadCount ? pads[At(column)] : -1;
}

QString SetupTable::padName(int column)
{
    if (column < 0 || column >= dump::kPadCount)
        return {};
    // The view's size is passed along, so the text need not end in a null.
    return QString::fromLatin1(kColumnPads[At(column)].data(), static_cast<qsizetype>(kColumnPads[At(column)].size()));
}

bool SetupTable::startsFamily(int column)
{
    if (column < 0 || column >= dump::kPadCount)
        return false;
    // A family starts where the first letter changes: column 4 ("E1" after "T4") starts one,
    // column 5 ("E2" after "E1") does not.
    return column == 0 || kColumnPads[At(column)][0] != kColumnPads[At(column - 1)][0];
}

int SetupTable::note(int setup, int column) const
{
    // Reads the cache that readSetup fills, not the dump text.
    return IsCell(setup, column) ? m_notes[At(setup)][At(column)] : kNoNote;
}

int SetupTable::noteOfField(const std::string &field)
{
    return NoteOfField(field);
}

bool SetupTable::isUnsaved(int setup, int column) const
{
    return IsCell(setup, column) && m_unsaved[At(setup)][At(column)];
}

bool SetupTable::isSetupUnsaved(int setup) const
{
    return setup >= 0 && setup < dump::kSetupCount && m_setupUnsaved[At(setup)];
}

bool SetupTable::hasUnsaved() const
{
    // True as soon as any setup carries its mark; the per-cell marks are not consulted.
    return std::find(m_setupUnsaved.begin(), m_setupUnsaved.end(), true) != m_setupUnsaved.end();
}

bool SetupTable::holdsDump() const
{
    return !m_editor.dumpText().empty();
}

void SetupTable::chooseSetup(int setup)
{
    // A setup that is already chosen is left alone, so showSetup does not reset what the pads
    // hold.
    if (setup < 0 || setup >= dump::kSetupCount || setup == m_editor.chosenSetup())
        return;
    m_editor.showSetup(setup);
}

void SetupTable::takeWholeDump()
{
    // Set only when some setup's mark flips; that decides whether headers and unsavedSetupsChanged
    // are raised.
    bool marksMoved = false;
    for (int s = 0; s < dump::kSetupCount; ++s) {
        for (int c = 0; c < dump::kPadCount; ++c)
            m_savedFields[At(s)][At(c)] = FieldOfColumn(m_editor.dumpText(), s, c);
        // readSetup sits before the || so it runs for every setup; with the operands swapped, the
        // setups after the first flip would not be read.
        marksMoved = readSetup(s) || marksMoved;
    }
    emit dataChanged(index(0, 0), index(dump::kSetupCount - 1, dump::kPadCount - 1));
    if (marksMoved) {
        emit headerDataChanged(Qt::Vertical, 0, dump::kSetupCount - 1);
        emit unsavedSetupsChanged();
    }
}

void SetupTable::takeSetup(int setup)
{
    // A setup number outside the grid is ignored.
    if (setup < 0 || setup >= dump::kSetupCount)
        return;
    // Unlike takeWholeDump, this leaves m_savedFields as it was, so fields changed since the last
    // load or save come out unsaved.
    const bool markMoved = readSetup(setup);
    emit dataChanged(index(setup, 0), index(setup, dump::kPadCount - 1));
    if (markMoved) {
        emit headerDataChanged(Qt::Vertical, setup, setup);
        emit unsavedSetupsChanged();
    }
}

bool SetupTable::readSetup(int setup)
{
    const std::string &text = m_editor.dumpText();
    bool anyUnsaved = false;
    for (int c = 0; c < dump::kPadCount; ++c) {
        const std::string field = FieldOfColumn(text, setup, c);
        m_notes[At(setup)][At(c)] = NoteOfField(field);
        // The raw field text is compared, not the decoded note: two fields that name no note still
        // differ if their characters do, and a field missing in both counts as saved.
        const bool unsaved = field != m_savedFields[At(setup)][At(c)];
        m_unsaved[At(setup)][At(c)] = unsaved;
        anyUnsaved = anyUnsaved || unsaved;
    }
    // True only when the setup's mark flips either way; callers raise header and unsaved signals
    // only then.
    const bool moved = anyUnsaved != m_setupUnsaved[At(setup)];
    m_setupUnsaved[At(setup)] = anyUnsaved;
    return moved;
}

} // namespace editor
