#pragma once

// Qt
#include <QObject>
#include <QString>

// Std
#include <array>
#include <string>

// lib
#include "dump/dumptext.h"

namespace editor {

class Editor;
class Messages;

// The dump the editor holds, compared pad by pad with another dump file: a
// backup the program kept of a received dump, or any dump the user names.
// The other file is read once, when it is chosen, with the reader and the
// refusals of Load; nothing the editor holds changes by comparing. The
// comparison follows the editor's signals alone: every recording, load and
// received dump is compared again at once.
//
// Pads are indexed in the dump's pad order (dump::kPadOrder), as the
// editor's are.
class Comparison : public QObject
{
    Q_OBJECT

public:
    enum class Pad {
        Same,      // the same note (or the same field where either holds no note)
        Differs,   // another note, or a note against no note
        NotInFile, // the other file ends before this pad
    };

    Comparison(Messages &messages, Editor &editor, QObject *parent = nullptr);

    // Reads the file at path as Load reads a dump and compares the dump held
    // with it. A file Load would refuse, or whose markers fail Load's checks,
    // is refused here too: nothing is compared and line() says why. Returns
    // whether the file is now compared.
    bool compareWith(const QString &path);
    // Compares with a dump held in memory rather than a file, such as a
    // proposal made for the user: name is what the line and the marks call
    // it; path() stays empty. Returns whether it is now compared.
    //
    // Such a dump proposes the setups where it differs from the dump held
    // now, and nothing else: every other setup follows the dump held as it
    // is recorded, so Take never puts a note of the past into one, and a
    // whole new dump (load, receive) ends the comparison.
    bool compareWithText(const QString &name, std::string text);
    // Whether a dump held in memory is compared, not a file.
    bool comparingText() const { return m_comparing && !m_textName.isEmpty(); }
    // Compares with nothing any more.
    void stop();

    bool comparing() const { return m_comparing; }
    // The file compared with, or the file last refused; empty after stop().
    const QString &path() const { return m_path; }
    // The name of path() as shown (files/systempath.h), or the name of the
    // dump held in memory.
    QString fileName() const;

    // The line above the table: how many pads differ, or why the file chosen
    // was refused; empty while nothing is compared.
    const QString &line() const { return m_line; }

    Pad pad(int setup, int pad) const;
    bool setupDiffers(int setup) const;
    int differingPads() const;
    int differingSetups() const;
    int padsNotInFile() const;

    // The other file's note, 0-127, or -1 where its field holds none.
    int otherNote(int setup, int pad) const;
    // What the other file holds for a pad in the note list's words
    // ("36 / C3 / Bass Drum 1", "2 / D0" without the entry's blank), or why
    // there is no note.
    QString otherEntry(int setup, int pad) const;

    // Copies the other file's notes of a whole setup, or of one pad, into the
    // dump held, by recording them as the record button does, so the same
    // bytes change and the same unsaved marks appear; then shows that setup.
    // Nothing is written to disk. The status line says what was taken, or
    // why not: a pad the other file holds no note for cannot be taken, and a
    // setup only when the file holds a note for each of its 24 pads.
    void takeSetup(int setup);
    void takePad(int setup, int pad);

signals:
    // Everything may have changed: another file, none, or a new dump held.
    void compared();
    // One setup was compared again after a recording.
    void setupCompared(int setup);

private:
    void compareAll();
    void compareSetup(int setup);
    void updateLine();
    void afterSave();
    // Records the notes (kNoSelection: keep the field) into setup as the
    // record button does, then shows that setup with status on the line.
    void record(int setup, const std::array<int, dump::kPadCount> &notes, const QString &status);
    QString refusedTake(const QString &what, int setup) const;

    Messages &m_messages;
    Editor &m_editor;
    bool m_comparing = false;
    QString m_path;
    // The name of a dump compared from memory; empty for a file.
    QString m_textName;
    // For a dump from memory, the setups it proposes.
    std::array<bool, dump::kSetupCount> m_proposed{};
    std::string m_otherText;
    QString m_line;
    // Indexed [setup][pad].
    std::array<std::array<Pad, dump::kPadCount>, dump::kSetupCount> m_pads{};
    std::array<std::array<int, dump::kPadCount>, dump::kSetupCount> m_otherNotes{};
};

// "12 PADS IN 3 SETUPS DIFFER FROM kit.syx", "1 PAD IN 1 SETUP DIFFERS FROM
// kit.syx", "NO PAD DIFFERS FROM kit.syx"; when the file is too short for
// some pads, "; IT IS TOO SHORT FOR 48 PADS" follows.
QString ComparisonLine(int differingPads, int differingSetups, int padsNotInFile, const QString &fileName);

} // namespace editor
