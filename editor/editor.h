#pragma once

// Qt
#include <QObject>
#include <QString>

// Std
#include <array>
#include <string>

// lib
#include "dump/dumptext.h"
#include "editor/messages.h"
// Whole, not declared: every call of load or save makes one.
#include "editor/outcome.h"

namespace dump {
class MessageBox;
}

namespace editor {

// Everything the main window holds and every command it runs, with no widget
// in sight: the window shows this state and forwards its events here. Pads are
// indexed in the dump's pad order (dump::kPadOrder).
class Editor : public QObject
{
    Q_OBJECT

public:
    static constexpr int kNoSelection = -1;
    static constexpr int kNoSetup = -1;

    // Reports its outcomes to messages; raises the hex conversion's box on box.
    Editor(Messages &messages, dump::MessageBox &box, QObject *parent = nullptr);

    // The kind of file the dump text came from; saving writes the same kind.
    enum class DumpForm { Text, Binary };

    const std::string &dumpText() const { return m_dumpText; }
    DumpForm dumpForm() const { return m_dumpForm; }
    // Puts a dump text in place as a load would, without a file or checks.
    // Every way a whole new dump arrives (load, receive) goes through here.
    void setDumpText(std::string text, DumpForm form = DumpForm::Text)
    {
        m_dumpText = std::move(text);
        m_dumpForm = form;
        emit dumpReplaced();
    }

    // Entry number 0-127 a pad's selector shows, or kNoSelection.
    int padSelection(int pad) const;
    // The user's choice in a selector; anything outside 0-127 means none.
    void setPadSelection(int pad, int entry);

    // Setup button that is down, 0-15, or kNoSetup.
    int chosenSetup() const { return m_chosenSetup; }

    // What the commands have told the user.
    const Messages &messages() const { return m_messages; }

    // Folder the file list shows, and the name box: together they name the
    // file that Load and Save work on. The editor is the folder's one owner:
    // it starts at the process's current folder, the file panel moves it and
    // asks here for where it stands.
    const QString &fileListFolder() const { return m_fileListFolder; }
    void setFileListFolder(const QString &folder);
    const QString &nameBoxText() const { return m_nameBoxText; }
    // A name typed: it names the file as typed, except that the text of the
    // name last picked names that very file again.
    void setNameBoxText(const QString &text);
    // A name picked from the folder, held (files/systempath.h): the name box
    // shows it, "�" for each byte that is not UTF-8, and names that very file
    // while it shows it.
    void setFileName(const QString &name);
    // The held name the name box stands for.
    const QString &fileName() const { return m_fileName; }
    // Folder, separator, name, joined as they are: a root folder gives "//name".
    QString filePath() const;

    // Shows setup number setup + 1 (0-15) on the pads and makes its button the chosen one.
    // An index outside 0-15 does nothing, for both commands.
    void showSetup(int setup);
    // Records the pads into setup number setup + 1 at once; there is no undo.
    void recordSetup(int setup);
    // Load and Save report to the status line and return what they came to:
    // a load is done when the file held a Halvoro dump (the line emptied), a
    // save when the file was written (the line left as it was).
    Outcome load();
    // Loads the file at path as Load does the file the folder and the name box
    // name: for a file named from outside whose folder the lists cannot show.
    Outcome loadFile(const QString &path);
    Outcome save();
    // Files the program wrote besides the dump (a chart, note names, a log),
    // for views of the folders they went to: the file list reads its folder
    // again, as after Save.
    void reportFilesWritten() { emit filesWritten(); }
    // A dump that came over MIDI, already checked to be a Halvoro SysEx:
    // held as a binary .syx load holds it, setup 1 shown.
    void takeReceivedDump(const std::string &bytes);

signals:
    void padSelectionsChanged();
    void chosenSetupChanged(int index);
    void nameBoxTextChanged(const QString &text);
    // What changes the dump text, for views of the whole dump: a new text
    // from outside (nothing in it unsaved), one setup written by recording,
    // and the text written to a file (nothing unsaved any more).
    void dumpReplaced();
    void setupRecorded(int index);
    void dumpSaved();
    void filesWritten();

private:
    void chooseSetup(int index);
    // Puts the outcome's words on the status line and hands it on.
    Outcome report(Outcome outcome);

    Messages &m_messages;
    dump::MessageBox &m_box;
    std::string m_dumpText;
    DumpForm m_dumpForm = DumpForm::Text;
    std::array<int, dump::kPadCount> m_pads{};
    int m_chosenSetup = kNoSetup;
    QString m_fileListFolder;
    QString m_nameBoxText;
    QString m_fileName;
    QString m_pickedName;
};

// Setup number as the status line shows it: a blank where a sign would go,
// then the number (" 3", " 12").
QString SetupNumberText(int index);

} // namespace editor
