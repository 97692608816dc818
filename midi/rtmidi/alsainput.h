#pragma once

// lib
#include "midi/midiconnection.h"

// Std
#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

typedef struct _snd_seq snd_seq_t;
typedef struct snd_midi_event snd_midi_event_t;

namespace midi {

// An ALSA sequencer input read through libasound itself, not RtMidi:
// RtMidi's ALSA input joins SysEx events until one ends in F7, so a SysEx
// that stops is never seen, and stamps each message when its thread gets
// to it. Here each event goes on as it came, stamped by the sequencer on a
// queue of our own as it reaches our port, so the gaps between events are
// the sequencer's whatever this object's thread does.
class AlsaInput : public MidiConnection
{
public:
    explicit AlsaInput(const std::string &clientName);
    ~AlsaInput() override;
    AlsaInput(const AlsaInput &) = delete;
    AlsaInput &operator=(const AlsaInput &) = delete;

    // Always an object, as JackInput is with no server: with no sequencer
    // (no /dev/snd/seq) the list is empty and reachable() says so.
    bool ok() const override { return true; }
    bool reachable() const override { return m_seq != nullptr; }
    std::vector<std::string> portNames() override;
    void listen(Receiver receiver, void *context) override;
    bool openPort(unsigned int index, const std::string &portName) override;
    void closePort() override;
    Source source() override;
    bool send(const std::string &) override { return false; }
    const std::string &error() const override { return m_error; }
    void clearError() override { m_error.clear(); }

private:
    bool connect();
    void read();
    void handOn(const unsigned char *bytes, std::size_t size, std::int64_t micros);

    std::string m_clientName;
    snd_seq_t *m_seq = nullptr;
    snd_midi_event_t *m_decoder = nullptr;
    std::string m_error;
    Receiver m_receiver = nullptr;
    void *m_context = nullptr;

    int m_queue = -1;
    int m_port = -1;
    // The port read from while ours is open: its address and its name.
    int m_sourceClient = -1;
    int m_sourcePort = -1;
    std::string m_sourceName;
    // Wakes the reading thread to end it.
    int m_wake = -1;
    std::thread m_reader;
    std::atomic<bool> m_stopping{false};

    // Set before the reading thread starts, read by it alone: the queue's
    // time and the steady clock's, read together as the queue started.
    std::int64_t m_anchorQueueMicros = 0;
    std::int64_t m_anchorMicros = 0;
    // The last stamp handed on.
    std::int64_t m_lastMicros = 0;
};

} // namespace midi
