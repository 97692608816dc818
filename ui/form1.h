#pragma once

// Qt
#include <QIcon>
#include <QList>
#include <QPointer>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStringListModel;
class QTreeWidget;

namespace editor {
class Colours;
class Editor;
class FilePanel;
class MidiTransfer;
} // namespace editor

namespace ui {

class formhelp;
class MidiStrip;
class PadSelector;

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
    Form1(editor::Editor &editor, editor::FilePanel &filePanel, editor::Colours &colours,
          editor::MidiTransfer &midiTransfer, QWidget *parent = nullptr);
    ~Form1() override;

    // Opens the help window, or brings the open one to the front.
    void Help_Click();
    // Ends the program at once: every window closes, nothing is asked.
    void Quit_Click();

private:
    void createPictures();
    void createSetupButtons();
    void createPadSelectors();
    void createColourButtons();
    void createFilePanel();
    void createCommandButtons();
    void setKeyboardOrder();
    void followEditor();

    void showHalvorocolor();
    void showPadSelections();
    void showChosenSetup(int index);
    void showDrives();
    void showFolderRows();
    void showFiles();
    void openFolderRow(int row);
    void scrollToShownFolder();

    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    editor::Editor &m_editor;
    editor::FilePanel &m_filePanel;
    editor::Colours &m_colours;

    QWidget *m_halvorocolor = nullptr;
    QLabel *m_status = nullptr;
    QLabel *m_filemessage = nullptr;

    QList<QPushButton *> m_setupButtons;
    QList<QPushButton *> m_recordButtons;
    QIcon m_recordIcon;
    QIcon m_recordingIcon;
    QIcon m_openFolderIcon;
    QIcon m_closedFolderIcon;
    bool m_followingEditor = false;

    QStringListModel *m_noteModel = nullptr;
    QList<PadSelector *> m_padSelectors; // keyboard order
    QList<int> m_padIndexes;             // the editor's pad index of each selector

    QList<QPushButton *> m_colourButtons;

    QComboBox *m_drvDriver = nullptr;
    QTreeWidget *m_dirDirectoryList = nullptr;
    QListWidget *m_filFileList = nullptr;
    QLineEdit *m_namebox = nullptr;
    bool m_fillingFiles = false;

    QPushButton *m_cmdLoad = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_help = nullptr;
    QPushButton *m_quit = nullptr;
    MidiStrip *m_midiStrip = nullptr;

    QPointer<formhelp> m_helpWindow;
};

} // namespace ui
