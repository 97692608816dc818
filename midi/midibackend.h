#pragma once

// lib
#include "midi/midiapi.h"
#include "midi/midiconnection.h"

// Std
#include <memory>
#include <string>

namespace midi {

// What the RtMidi module offers the program. The module is loaded only when
// MIDI is first asked for (see MidiModule): linking RtMidi into the program
// would load RtMidi, ALSA, JACK and Berkeley DB at every start.
class MidiBackend
{
public:
    virtual ~MidiBackend() = default;

    // A client of that system under our client name. Always an object; one
    // whose system could not be reached says so through ok() and error().
    virtual std::unique_ptr<MidiConnection> connect(Api api, Direction direction, const std::string &clientName) = 0;

protected:
    MidiBackend() = default;
    MidiBackend(const MidiBackend &) = default;
    MidiBackend &operator=(const MidiBackend &) = default;
};

// The one function the module exports, by this name: the module's backend,
// which lives as long as the module stays loaded.
using MidiBackendFactory = MidiBackend *(*)();
constexpr const char *kMidiBackendFactory = "velkaro_midi_backend";

} // namespace midi
