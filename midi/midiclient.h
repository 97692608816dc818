#pragma once

// lib
#include "midi/midiports.h"

// Qt
#include <QList>
#include <QString>

// Std
#include <memory>
#include <string>

class RtMidi;
class RtMidiIn;
class RtMidiOut;

namespace midi {

// A client of one system with its errors caught: RtMidi reports through a
// callback instead of throwing once one is set, so every call is followed by
// a look at error().
class MidiClient
{
public:
    MidiClient(Api api, Direction direction);
    ~MidiClient();
    MidiClient(const MidiClient &) = delete;
    MidiClient &operator=(const MidiClient &) = delete;

    // Null when the system could not be reached at all.
    RtMidiIn *in() const { return m_in.get(); }
    RtMidiOut *out() const { return m_out.get(); }
    bool ok() const { return m_in || m_out; }

    // The index of the shown name among the client's ports, or -1.
    int find(const QString &name);
    QList<QString> names();

    // The last error since clearError(), upper-case for the status line.
    const QString &error() const { return m_error; }
    void clearError() { m_error.clear(); }

    // False once the system said it is not there (no JACK server): RtMidi
    // tells that only as a warning, so the warnings' text is looked at.
    bool reachable() const { return ok() && !m_unreachable; }

private:
    RtMidi *any() const;
    static void recordError(int type, const std::string &text, void *self);

    Api m_api;
    std::unique_ptr<RtMidiIn> m_in;
    std::unique_ptr<RtMidiOut> m_out;
    QString m_error;
    bool m_unreachable = false;
};

} // namespace midi
