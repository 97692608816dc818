#pragma once

// lib
#include "editor/editor.h"
#include "editor/filepanel.h"
#include "editor/messages.h"
#include "midi/midimodule.h"
#include "tests/support/onedrive.h"
#include "tests/support/recordingbox.h"
#include "transfer/miditransfer.h"

// Qt
#include <QString>

// Std
#include <utility>

namespace testsupport {

// Chooses the MIDI input of that name in a freshly read list; false when it
// is not listed.
inline bool ChooseInput(transfer::MidiTransfer &transfer, const QString &name)
{
    transfer.readInputs();
    for (int row = 0; row < transfer.inputs().size(); ++row)
        if (transfer.inputs()[row].name == name) {
            transfer.chooseInput(row);
            return true;
        }
    return false;
}

inline bool ChooseOutput(transfer::MidiTransfer &transfer, const QString &name)
{
    transfer.readOutputs();
    for (int row = 0; row < transfer.outputs().size(); ++row)
        if (transfer.outputs()[row].name == name) {
            transfer.chooseOutput(row);
            return true;
        }
    return false;
}

// The program's editing side without a window: editor, file panel standing in
// the folder given, and the MIDI transfer, reporting to one set of message
// lines. The MIDI module is made from whatever follows the folder (nothing:
// the module where the program looks; a list of files; a MIDI backend).
// Header only, for targets that link velkaro_transfer.
struct TransferRig
{
    template <typename... ModuleArguments>
    explicit TransferRig(const QString &folder, ModuleArguments &&...moduleArguments)
        : panel(messages, editor, OneDrive(), folder)
        , midiModule(std::forward<ModuleArguments>(moduleArguments)...)
    {
    }

    bool chooseInput(const QString &name) { return ChooseInput(transfer, name); }
    bool chooseOutput(const QString &name) { return ChooseOutput(transfer, name); }

    RecordingBox box;
    editor::Messages messages;
    editor::Editor editor{messages, box};
    editor::FilePanel panel;
    midi::MidiModule midiModule;
    transfer::MidiTransfer transfer{messages, editor, panel, midiModule};
};

} // namespace testsupport
