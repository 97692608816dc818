#pragma once

// lib
#include "editor/colours.h"
#include "editor/comparedtable.h"
#include "editor/comparison.h"
#include "editor/editor.h"
#include "editor/filepanel.h"
#include "editor/messages.h"
#include "editor/setuptable.h"
#include "editor/silentpads.h"
#include "editor/soundchoice.h"
#include "files/volumes.h"
#include "midi/midimodule.h"
#include "midi/portchoice.h"
#include "midi/sharedinput.h"
#include "play/kitplay.h"
#include "transfer/miditransfer.h"
#include "ui/mainwindow/form1.h"
#include "ui/modalmessagebox.h"
#include "ui/overview/overview.h"

// Qt
#include <QString>

// Std
#include <optional>

namespace dump {
class MessageBox;
} // namespace dump

namespace ui {

// The pads in the order a line of text names them: left to right as they lie
// on the instrument.
play::PadOrder PadReadingOrder();

// What a test or a tool puts in place of the real thing when it builds the
// program; every part left empty is the program's own.
struct ProgramParts
{
    // The box the hex conversion raises; empty: the modal box on screen.
    dump::MessageBox *box = nullptr;
    // Where the file panel starts; empty: the process's current folder.
    QString startFolder;
    // The drives on offer; empty: the mounted volumes, chosen around the
    // start folder.
    std::optional<files::DriveChoice> drives;
};

// The program's one composition root: everything it builds at start, in the
// order each part needs the others. main(), the window tests and both
// window benchmarks build the program here, so they cannot drift apart.
class Program
{
public:
    explicit Program(const ProgramParts &parts = ProgramParts());
    Program(const Program &) = delete;
    Program &operator=(const Program &) = delete;

    Form1 &window() { return m_window; }
    editor::Messages &messages() { return m_messages; }
    editor::Editor &editor() { return m_editor; }
    editor::SetupTable &setupTable() { return m_setupTable; }
    editor::FilePanel &filePanel() { return m_filePanel; }
    editor::Colours &colours() { return m_colours; }
    midi::PortChoices &ports() { return m_ports; }
    editor::SoundChoice &sounds() { return m_sounds; }
    // The overview's comparison, also where a setup fitted to a map is shown.
    editor::Comparison &comparison() { return m_comparison; }
    transfer::MidiTransfer &midiTransfer() { return m_midiTransfer; }
    play::KitPlay &kit() { return m_kit; }
    // The files named on the command line: the first is opened, as Load would.
    void openFiles(const QStringList &paths) { m_filePanel.openFiles(paths); }

private:
    // What the main window opens the overview with.
    OverviewParts overviewParts();

    ModalMessageBox m_modalBox;
    editor::Messages m_messages;
    editor::Editor m_editor;
    editor::SetupTable m_setupTable{m_editor};
    editor::FilePanel m_filePanel;
    editor::Colours m_colours;
    midi::MidiModule m_midiModule;
    // The input Receive and Listen share and the ports chosen for them: built
    // here and handed to the transfer and to play/ alike, as equals.
    midi::SharedInput m_input;
    midi::PortChoices m_ports{m_midiModule};
    transfer::MidiTransfer m_midiTransfer{m_messages, m_editor,       m_filePanel,    m_midiModule,
                                          m_input,    m_ports.midiIn, m_ports.midiOut};
    play::KitPlay m_kit{m_messages, m_editor, m_input, m_ports.midiIn, m_ports.playTo, m_midiModule, PadReadingOrder()};
    // The overview's; small and idle until a file is compared.
    editor::Comparison m_comparison{m_messages, m_editor};
    editor::ComparedTable m_comparedTable{m_setupTable, m_comparison};
    // The sampler's map the notes are named by, read at start: its names are
    // on the pads and in the table before the window first shows.
    editor::SoundChoice m_sounds{m_messages};
    editor::SilentPads m_silentPads{m_messages, m_editor, m_sounds};
    Form1 m_window{m_messages,     m_editor, m_setupTable, m_filePanel, m_colours,
                   m_midiTransfer, m_ports,  m_kit,        m_sounds,    overviewParts()};
};

// Names the application for the system (name, version and the desktop entry
// that carries its icon) and gives it the style its windows draw with. Runs
// once the application object exists, before any window is built.
void SetUpApplication();

} // namespace ui
