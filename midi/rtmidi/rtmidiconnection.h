#pragma once

// lib
#include "midi/midiconnection.h"

// Std
#include <memory>
#include <string>
#include <vector>

class RtMidi;
class RtMidiIn;
class RtMidiOut;

namespace midi {

class JackProbe;

// A MidiConnection through RtMidi, with its errors caught: RtMidi reports
// through a callback instead of throwing once one is set, so the callback
// keeps the last error for error().
class RtMidiConnection : public MidiConnection
{
public:
    RtMidiConnection(Api api, Direction direction, const std::string &clientName);
    ~RtMidiConnection() override;

    bool ok() const override { return m_in || m_out; }
    bool reachable() const override { return ok() && !m_unreachable; }
    std::vector<std::string> portNames() override;
    void listen(Receiver receiver, void *context) override;
    bool openPort(unsigned int index, const std::string &portName) override;
    void closePort() override;
    bool send(const std::string &bytes) override;
    const std::string &error() const override { return m_error; }
    void clearError() override { m_error.clear(); }

private:
    RtMidi *any() const;
    static void recordError(int type, const std::string &text, void *self);
    static void onMessage(double deltaTime, std::vector<unsigned char> *message, void *self);

    Api m_api;
    std::string m_clientName;
    std::unique_ptr<RtMidiIn> m_in;
    std::unique_ptr<RtMidiOut> m_out;
    std::string m_error;
    bool m_unreachable = false;
    Receiver m_receiver = nullptr;
    void *m_context = nullptr;
    // A JACK output's watch on its port, from openPort() to closePort();
    // gone first, before RtMidi's client.
    std::unique_ptr<JackProbe> m_probe;
    unsigned int m_heardBeforeSend = 0;
    bool m_sent = false;
};

} // namespace midi
