#pragma once

// lib
#include "editor/editor.h"
#include "editor/filepanel.h"
#include "editor/messages.h"
#include "midi/midimodule.h"
#include "midi/portchoice.h"
#include "midi/sharedinput.h"
#include "tests/support/onedrive.h"
#include "tests/support/recordingbox.h"
#include "transfer/miditransfer.h"

// Qt
#include <QString>

// Std
#include <utility>

namespace testsupport {

// The row of the port of that name in a freshly read list, or -1 when it is
// not listed.
inline int ListedRow(midi::PortChoice &choice, const QString &name)
{
    choice.readPorts();
    for (int row = 0; row < choice.ports().size(); ++row)
        if (choice.ports()[row].name == name)
            return row;
    return -1;
}

// Chooses the port of that name in a freshly read list; false when it is
// not listed.
inline bool ChoosePort(midi::PortChoice &choice, const QString &name)
{
    const int row = ListedRow(choice, name);
    choice.choose(row);
    return row >= 0;
}

// The program's editing side without a window: editor, file panel standing in
// the folder given, and the MIDI transfer with its input and ports, reporting
// to one set of message lines, as ui::Program builds them. The MIDI module is made from whatever follows the folder (nothing:
// the module where the program looks; a list of files; a MIDI backend).
// Header only, for targets that link velkaro_transfer.
struct TransferRig
{
    template <typename... ModuleArguments>
    explicit TransferRig(const QString &folder, ModuleArguments &&...moduleArguments)
        : panel(messages, editor, OneDrive(), folder)
        , midiModule(std::forward<ModuleArguments>(moduleArguments)...)
    {
        QObject::connect(&input, &midi::SharedInput::goneLine, &messages, &editor::Messages::setStatus);
    }

    bool chooseInput(const QString &name) { return ChoosePort(ports.midiIn, name); }
    bool chooseOutput(const QString &name) { return ChoosePort(ports.midiOut, name); }

    RecordingBox box;
    editor::Messages messages;
    editor::Editor editor{messages, box};
    editor::FilePanel panel;
    midi::MidiModule midiModule;
    midi::SharedInput input;
    midi::PortChoices ports{midiModule};
    transfer::MidiTransfer transfer{messages, editor, panel, midiModule, input, ports.midiIn, ports.midiOut};
};

} // namespace testsupport
