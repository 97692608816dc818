#pragma once

// lib
#include "ui/overview/overview.h"

// Qt
#include <QIcon>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class QLineEdit;
class QPushButton;
class QStandardItemModel;

namespace midi {
struct PortChoices;
} // namespace midi

namespace transfer {
class MidiTransfer;
} // namespace transfer

namespace editor {
class Colours;
class Editor;
class FilePanel;
class Messages;
class SetupTable;
class SoundChoice;
class SoundNames;
} // namespace editor

namespace play {
class KitPlay;
} // namespace play

namespace ui {

class FilePanelView;
class formhelp;
class HitsWindow;
class MessageLine;
class MidiStrip;
class NoSoundMarks;
class PadSelector;
class SoundsRow;

// The main window. It only shows the state of the editor, the file panel and
// the colours, and hands every event of the user to them; it decides nothing.
//
// Every control carries its control name as object name. The two button
// arrays are named with their index in brackets, "Option1(0)" ... "Option1(15)"
// and "Command9(0)" ... "Command9(15)"; the pad selectors carry the pad's name
// ("T1"). Tests and UI automation find controls by these names.
class Form1 : public QWidget
{
    Q_OBJECT

public:
    Form1(editor::Messages &messages, editor::Editor &editor, editor::SetupTable &setupTable,
          editor::FilePanel &filePanel, editor::Colours &colours, transfer::MidiTransfer &midiTransfer,
          midi::PortChoices &ports, play::KitPlay &kit, editor::SoundChoice &sounds, const OverviewParts &overview,
          QWidget *parent = nullptr);
    ~Form1() override;

    // Names every pad's entries by the sampler's map (or General MIDI),
    // keeping each pad's note, and marks the pads it plays nothing on.
    void showSoundNames(const editor::SoundNames &names);

    // The window's handlers, named after their controls; each hands the
    // event to the command below the window that does the work.
    void Option1_Click(int Index);  // show setup Index + 1
    void Command9_Click(int Index); // record into setup Index + 1
    void Command_Click(int number); // Command1 ... Command8: colour the body
    void cmdLoad_Click();
    void Save_Click();
    // Opens the help window, or brings the open one to the front.
    void Help_Click();
    // Opens the overview of all setups, or brings the open one to the front.
    void Overview_Click();
    // The play row's and the overview's Hit log.
    void HitLog_Click();
    // Ends the program at once: every window closes, nothing is asked.
    void Quit_Click();
    // Proposes the shown setup fitted to the chosen map and shows the
    // proposal in the overview.
    void FitSetup_Click();

private:
    void createPictures();
    void createSetupButtons();
    void createPadSelectors(const editor::SoundNames &names);
    void createColourButtons();
    void createFilePanel();
    void createCommandButtons();
    void createOverview();
    void setKeyboardOrder();
    void followEditor();

    void showHalvorocolor();
    void fitPadFont();
    void showPadSelections();
    void showChosenSetup(int index);

    void showEvent(QShowEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

    editor::Messages &m_messages;
    editor::Editor &m_editor;
    editor::SetupTable &m_setupTable;
    editor::FilePanel &m_filePanel;
    editor::Colours &m_colours;
    play::KitPlay &m_kit;

    QWidget *m_halvorocolor = nullptr;
    MessageLine *m_status = nullptr;
    MessageLine *m_filemessage = nullptr;

    QList<QPushButton *> m_setupButtons;
    QList<QPushButton *> m_recordButtons;
    QIcon m_recordIcon;
    QIcon m_recordingIcon;

    QStandardItemModel *m_noteModel = nullptr;
    QStringList m_noteEntries;           // the texts of m_noteModel, to fit the font to
    QList<PadSelector *> m_padSelectors; // keyboard order
    bool m_padFontFitted = false;
    QList<int> m_padIndexes; // the editor's pad index of each selector
    NoSoundMarks *m_noSoundMarks = nullptr;
    SoundsRow *m_soundsRow = nullptr;

    QList<QPushButton *> m_colourButtons;

    FilePanelView *m_filePanelView = nullptr;
    QLineEdit *m_namebox = nullptr;

    QPushButton *m_cmdLoad = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_help = nullptr;
    QPushButton *m_quit = nullptr;
    MidiStrip *m_midiStrip = nullptr;

    QPointer<formhelp> m_helpWindow;

    QPushButton *m_overview = nullptr;
    // What the overview is opened with. The overview itself is built when
    // first asked for, not at start.
    OverviewParts m_overviewParts;
    QPointer<Overview> m_overviewWindow;
    QPointer<HitsWindow> m_hitsWindow;
};

} // namespace ui
