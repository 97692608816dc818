#pragma once

// Qt
#include <QAbstractTableModel>

// Std
#include <array>
#include <string>

// lib
#include "dump/dumptext.h"
#include "editor/soundnames.h"

namespace editor {

class Editor;

// The whole dump at a glance: one row per setup, one column per pad, each cell
// the note its pad field holds. Columns run by pad family (T1-T4, E1-E4,
// C1-C4, F1-F3, L1-L5, R1-R4), the way a person looks pads up, not in the
// dump's own field order.
//
// It also remembers every field as the dump was last loaded, received or
// saved, so it can tell which pads and setups hold recordings that are not in
// any file yet. It follows the editor's signals alone; nothing has to tell it
// about a change.
class SetupTable : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int kNoNote = -1;

    enum Role {
        NoteRole = Qt::UserRole + 1, // int: 0-127, or kNoNote
        EntryTextRole,               // QString: the note list's entry exactly, empty without a note
        ShortNameRole,               // QString: the short drum or note name, empty without a note
        UnsavedRole,                 // bool: the field differs from the file
        NoSoundRole,                 // bool: a sampler's map is chosen and plays nothing on the note
    };

    explicit SetupTable(Editor &editor, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The dump's pad index (dump::kPadOrder) of a column, its name ("T1"),
    // and whether it is the first of its family, for views that set the
    // families apart.
    static int padOfColumn(int column);
    static QString padName(int column);
    static bool startsFamily(int column);

    // A note only where the field holds two hex digits of 00-7F: a field of
    // 80-FF, a bad character or the dump ending before it names no note.
    int note(int setup, int column) const;
    // The same reading of one field, for other dumps held beside the editor's.
    static int noteOfField(const std::string &field);
    bool isUnsaved(int setup, int column) const;
    bool isSetupUnsaved(int setup) const;
    bool hasUnsaved() const;
    // The names the notes go by (General MIDI unless a sampler's map is
    // chosen); every name the table gives comes from them.
    const SoundNames &soundNames() const { return m_names; }
    void setSoundNames(SoundNames names);

    // Whether the editor holds any dump text at all.
    bool holdsDump() const;

    // Shows a setup in the main window as pressing its setup button does:
    // only when it is not the chosen one already, so the pads keep whatever
    // the user has chosen on them.
    void chooseSetup(int setup);

signals:
    // Some setup gained or lost its unsaved mark.
    void unsavedSetupsChanged();
    // Other names for the notes: every cell's names changed.
    void soundNamesChanged();

private:
    void takeWholeDump();
    void takeSetup(int setup);
    bool readSetup(int setup);

    Editor &m_editor;
    SoundNames m_names;
    // Indexed [setup][column].
    std::array<std::array<int, dump::kPadCount>, dump::kSetupCount> m_notes{};
    std::array<std::array<bool, dump::kPadCount>, dump::kSetupCount> m_unsaved{};
    std::array<std::array<std::string, dump::kPadCount>, dump::kSetupCount> m_savedFields;
    std::array<bool, dump::kSetupCount> m_setupUnsaved{};
};

} // namespace editor
