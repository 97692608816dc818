#include "midi/rtmidi/rtmidibackend.h"

// lib
#include "midi/rtmidi/alsainput.h"
#include "midi/rtmidi/jackinput.h"
#include "midi/rtmidi/rtmidiconnection.h"

namespace midi {

std::unique_ptr<MidiConnection> RtMidiBackend::connect(Api api, Direction direction, const std::string &clientName)
{
    // Inputs are read through libjack and libasound themselves, so that
    // every event comes on as it came, with its own time (JackInput,
    // AlsaInput); outputs go through RtMidi.
    if (api == Api::Jack && direction == Direction::In)
        return std::make_unique<JackInput>(clientName);
    if (api == Api::Alsa && direction == Direction::In)
        return std::make_unique<AlsaInput>(clientName);
    return std::make_unique<RtMidiConnection>(api, direction, clientName);
}

} // namespace midi

midi::MidiBackend *velkaro_midi_backend()
{
    // Holds nothing; the module is never unloaded, so the pointer stays good
    // to the end.
    static midi::RtMidiBackend backend;
    return &backend;
}
