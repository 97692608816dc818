#pragma once

// lib
#include "midi/midiapi.h"

// Qt
#include <QByteArray>

// Std
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

typedef struct _snd_seq snd_seq_t;
typedef struct snd_seq_event snd_seq_event_t;
typedef struct snd_midi_event snd_midi_event_t;

namespace testsupport {

// An instrument on the ALSA sequencer: a client "<client>" with one port
// "out" that others read, playing each message at a time of its choosing on
// a queue of its own, as a device's driver hands the sequencer each message
// as it comes. Bytes that begin with F0 or F7, or with a data byte, go as
// one SysEx event each, whole or a piece; others as the event they encode.
class AlsaInstrument
{
public:
    // A message to play, `micros` after the first of play().
    using Timed = std::pair<std::int64_t, QByteArray>;
    // The queue's timer runs at the sequencer's highest rate, 6250 Hz, when
    // the high-resolution timer is there: times on this grid are then
    // played at their exact gaps.
    static constexpr std::int64_t kTickMicros = 160;

    explicit AlsaInstrument(const std::string &client = "Test Instrument");
    ~AlsaInstrument();
    AlsaInstrument(const AlsaInstrument &) = delete;
    AlsaInstrument &operator=(const AlsaInstrument &) = delete;

    bool ok() const { return m_port >= 0; }
    const std::string &error() const { return m_error; }
    // Whether the queue runs on the high-resolution timer (kernel module
    // snd-hrtimer); if not, it plays on the kernel's ticks, milliseconds apart.
    bool fineTimer() const { return m_fineTimer; }
    // The port as RtMidi lists it: "<client>:out <client id>:<port id>".
    std::string portName() const;

    // Plays the messages, in time order, and returns once the last has
    // left; false when the sequencer refused one.
    bool play(const std::vector<Timed> &messages);

    // When a message was handed to the sequencer: between these two
    // readings of midi::NowMicros().
    struct Sent
    {
        std::int64_t before = 0;
        std::int64_t after = 0;
    };
    // Plays the messages at their times by this thread's own clock, each
    // handed to the sequencer at once, and says when each went. Unlike
    // play(), no timer of the kernel's decides when a message leaves, so
    // an emulated machine's late ticks move nothing: what it cannot do is
    // keep this thread on time, and `sent` says how far it kept it.
    bool playNow(const std::vector<Timed> &messages, std::vector<Sent> &sent);

    // The ALSA ports RtMidi itself lists in that direction, by its names.
    static std::vector<std::string> RtMidiPortNames(midi::Direction direction);

private:
    bool encode(const QByteArray &message, snd_seq_event_t &event);

    std::string m_client;
    std::string m_error;
    snd_seq_t *m_seq = nullptr;
    snd_midi_event_t *m_encoder = nullptr;
    int m_port = -1;
    int m_queue = -1;
    bool m_fineTimer = false;
};

} // namespace testsupport
