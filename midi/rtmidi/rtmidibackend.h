#pragma once

// lib
#include "midi/midibackend.h"

namespace midi {

// The module's backend: every client it makes talks through RtMidi, but
// for JACK's inputs, which libjack reads itself.
class RtMidiBackend : public MidiBackend
{
public:
    std::unique_ptr<MidiConnection> connect(Api api, Direction direction, const std::string &clientName) override;
};

} // namespace midi

// Looked up by name (kMidiBackendFactory) once the module is loaded; the only
// symbol the module exports.
extern "C" [[gnu::visibility("default")]] midi::MidiBackend *velkaro_midi_backend();
