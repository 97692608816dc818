#pragma once

// lib
#include "editor/colours.h"
#include "editor/editor.h"
#include "editor/filepanel.h"
#include "editor/miditransfer.h"
#include "ui/form1.h"
#include "ui/modalmessagebox.h"

namespace ui {

// Everything the program builds at start, in the order each part needs the
// others; main() and the start-up benchmark both start from here so they
// cannot drift apart.
class Program
{
public:
    Program() = default;
    Program(const Program &) = delete;
    Program &operator=(const Program &) = delete;

    Form1 &window() { return m_window; }

private:
    ModalMessageBox m_box;
    editor::Editor m_editor{m_box};
    editor::FilePanel m_filePanel{m_editor};
    editor::Colours m_colours;
    editor::MidiTransfer m_midiTransfer{m_editor, m_filePanel};
    Form1 m_window{m_editor, m_filePanel, m_colours, m_midiTransfer};
};

// Names the application for the system: name, version and the desktop entry
// that carries its icon.
void SetApplicationIdentity();

} // namespace ui
