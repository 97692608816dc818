/*
 * Opens a JACK client with one MIDI output port. Once play() arms it, the realtime process
 * callback writes each queued message at its frame within the cycle, counting from the first armed
 * cycle. It then sets the done flag that played() reads.
 */
#include "tests/support/timedjackoutput.h"

// lib
#include <jack/jack.h>
#include <jack/midiport.h>

namespace testsupport {

TimedJackOutput::TimedJackOutput(const std::string &client)
    : m_client(client)
{
    // Fails instead of starting a server when none is running, and ok() then stays false.
    m_jack = jack_client_open(client.c_str(), JackNoStartServer, nullptr);
    if (!m_jack)
        return;
    jack_set_process_callback(m_jack, &TimedJackOutput::process, this);
    m_port = jack_port_register(m_jack, "out", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
    if (m_port && jack_activate(m_jack) != 0)
        m_port = nullptr;
}

TimedJackOutput::~TimedJackOutput()
{
    if (m_jack)
        jack_client_close(m_jack);
}

int TimedJackOutput::sampleRate() const
{
    return m_jack ? static_cast<int>(jack_get_sample_rate(m_jack)) : 0;
}

void TimedJackOutput::play(std::vector<Timed> messages)
{
    m_messages = std::move(messages);
    m_next = 0;
    m_started = false;
    m_done = false;
    m_armed = true;
}

int TimedJackOutput::process(std::uint32_t frames, void *self)
{
    auto *output = static_cast<TimedJackOutput *>(self);
    void *buffer = jack_port_get_buffer(output->m_port, frames);
    jack_midi_clear_buffer(buffer);
    if (!output->m_armed)
        return 0;
    const jack_nframes_t cycle = jack_last_frame_time(output->m_jack);
    if (!output->m_started) {
        output->m_started = true;
        output->m_firstFrame = cycle;
    }
    // Frames since the first armed cycle; the unsigned cast keeps this right when the frame clock
    // wraps.
    const std::int64_t from = static_cast<jack_nframes_t>(cycle - output->m_firstFrame);
    while (output->m_next < output->m_messages.size()) {
        const Timed &message = output->m_messages[output->m_next];
        // E.g. with 1024-frame cycles and from at 1024, a message at frame 1500 goes out at offset
        // 476, while one at 2048 waits for the next cycle.
        if (message.first >= from + frames)
            break;
        // A message already behind the start of the cycle goes out at offset 0.
        const auto at = static_cast<jack_nframes_t>(message.first > from ? message.first - from : 0);
        jack_midi_event_write(buffer, at, reinterpret_cast<const jack_midi_data_t *>(message.second.constData()),
                              static_cast<std::size_t>(message.second.size()));
        ++output->m_next;
    }
    if (output->m_next == output->m_messages.size()) {
        output->m_armed = false;
        output->m_done = true;
    }
    return 0;
}

} // namespace testsupport
