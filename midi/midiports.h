#pragma once

// lib
#include "midi/midiapi.h"

// Qt
#include <QString>

// Std
#include <cstddef>
#include <string>

namespace midi {

// A port as the user sees and chooses it. The name is stable across
// replugging: ALSA's client and port numbers are left out.
struct Port
{
    Api api = Api::Alsa;
    QString name;

    friend bool operator==(const Port &a, const Port &b) { return a.api == b.api && a.name == b.name; }
    friend bool operator!=(const Port &a, const Port &b) { return !(a == b); }
};

// "ALSA" or "JACK", as the settings file keeps it.
QString ApiName(Api api);
// The API of that name; false when it is neither.
bool ApiFromName(const QString &text, Api &api);

// The client name our own ports appear under; lists leave them out.
extern const char *const kClientName;

// The name a port is shown by, from RtMidi's name for it. ALSA names end in
// " client:port" numbers ("Halvoro USB:Halvoro USB MIDI 1 24:0"), which change
// when the device is plugged in again; they are cut off. JACK names are kept
// whole ("a2j:Halvoro USB [24] (capture): Halvoro USB MIDI 1").
QString PortDisplayName(Api api, const std::string &rtmidiName);

// Whether a shown name belongs to one of our own clients ("Velkaro:receive",
// "Velkaro-01:send").
bool IsOwnPort(const QString &name);

// The largest SysEx that goes out as one message. On JACK, RtMidi hands a
// message to the process thread through a 16 KiB ring buffer and silently
// drops one that does not fit (16,379 bytes is the largest that arrived).
// ALSA is given the same bound, far above any Halvoro dump.
std::size_t MaxMessageBytes(Api api);

} // namespace midi
