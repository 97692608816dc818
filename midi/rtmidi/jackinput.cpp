#include "midi/rtmidi/jackinput.h"

// lib
#include "midi/miditime.h"
#include <jack/jack.h>
#include <jack/midiport.h>
#include <jack/ringbuffer.h>

// Std
#include <cerrno>
#include <chrono>
#include <cstring>

namespace midi {

namespace {

// What goes ahead of each event's bytes in the ring; size 0 marks bytes lost.
struct Record
{
    std::int64_t micros = 0;
    std::uint32_t size = 0;
};

// JACK's clock and the steady clock are both CLOCK_MONOTONIC on Linux, but
// nothing promises it: the stamp is taken by the distance from JACK's now.
std::int64_t CycleStartMicros(jack_client_t *client, jack_nframes_t cycle)
{
    const jack_time_t now = jack_get_time();
    const jack_time_t start = jack_frames_to_time(client, cycle);
    const std::int64_t steadyNow = NowMicros();
    // A server that has not yet timed a cycle answers 0.
    if (start == 0 || start > now || now - start > 1'000'000)
        return steadyNow;
    return steadyNow - static_cast<std::int64_t>(now - start);
}

std::vector<std::string> OutputPorts(jack_client_t *client)
{
    std::vector<std::string> names;
    const char **ports = jack_get_ports(client, nullptr, JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput);
    if (!ports)
        return names;
    for (const char **port = ports; *port; ++port)
        names.emplace_back(*port);
    jack_free(ports);
    return names;
}

} // namespace

JackInput::JackInput(const std::string &clientName)
    : m_clientName(clientName)
{
    sem_init(&m_ready, 0, 0);
    connect();
}

JackInput::~JackInput()
{
    closePort();
    if (m_client)
        jack_client_close(m_client);
    if (m_ring)
        jack_ringbuffer_free(m_ring);
    sem_destroy(&m_ready);
}

bool JackInput::connect()
{
    if (m_client)
        return true;
    m_client = jack_client_open(m_clientName.c_str(), JackNoStartServer, nullptr);
    if (!m_client)
        return false;
    m_rate = jack_get_sample_rate(m_client);
    jack_set_process_callback(m_client, &JackInput::process, this);
    jack_set_sample_rate_callback(m_client, &JackInput::rateChanged, this);
    jack_on_shutdown(m_client, &JackInput::serverGone, this);
    return true;
}

std::vector<std::string> JackInput::portNames()
{
    // Asked again each time, as RtMidi does: the server may have started.
    if (!connect())
        return {};
    return OutputPorts(m_client);
}

void JackInput::listen(Receiver receiver, void *context)
{
    m_receiver = receiver;
    m_context = context;
}

bool JackInput::openPort(unsigned int index, const std::string &portName)
{
    if (!connect()) {
        m_error = "JackInput::openPort: JACK server not running";
        return false;
    }
    const std::vector<std::string> sources = OutputPorts(m_client);
    if (index >= sources.size()) {
        m_error = "JackInput::openPort: no such port";
        return false;
    }
    closePort();
    if (!m_ring) {
        m_ring = jack_ringbuffer_create(kRingBytes);
        if (!m_ring) {
            m_error = "JackInput::openPort: out of memory";
            return false;
        }
        jack_ringbuffer_mlock(m_ring);
    }
    jack_ringbuffer_reset(m_ring);
    jack_port_t *port = jack_port_register(m_client, portName.c_str(), JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
    if (!port) {
        m_error = "JackInput::openPort: JACK error creating port";
        return false;
    }
    if (!m_active) {
        if (jack_activate(m_client) != 0) {
            jack_port_unregister(m_client, port);
            m_error = "JackInput::openPort: JACK error activating the client";
            return false;
        }
        m_active = true;
    }
    m_stopping = false;
    m_anchorWanted = true;
    m_handOn = std::thread(&JackInput::handOn, this);
    m_port = port;
    const int connected = jack_connect(m_client, sources[index].c_str(), jack_port_name(port));
    if (connected != 0 && connected != EEXIST) {
        closePort();
        m_error = "JackInput::openPort: JACK error connecting port";
        return false;
    }
    m_source = sources[index];
    return true;
}

void JackInput::closePort()
{
    jack_port_t *port = m_port.exchange(nullptr);
    // A process callback that took the port before it was cleared may still
    // be reading its buffer: the port is unregistered only once it is done,
    // or the server frees the buffer under it (seen on PipeWire).
    while (m_inProcess.load() != 0)
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    if (m_handOn.joinable()) {
        m_stopping = true;
        sem_post(&m_ready);
        m_handOn.join();
    }
    if (port && m_client)
        jack_port_unregister(m_client, port);
    m_source.clear();
}

MidiConnection::Source JackInput::source()
{
    if (m_source.empty())
        return Source::Unknown;
    // A client whose server stopped goes on listing the ports it last saw.
    if (m_serverGone)
        return Source::SystemGone;
    // Looked up in the client's own copy of the graph: no round trip to
    // the server, unlike opening a client to ask (30 to 80 ms).
    return jack_port_by_name(m_client, m_source.c_str()) ? Source::Listed : Source::Gone;
}

int JackInput::process(jack_nframes_t frames, void *self)
{
    static_cast<JackInput *>(self)->take(frames);
    return 0;
}

int JackInput::rateChanged(jack_nframes_t rate, void *self)
{
    static_cast<JackInput *>(self)->m_rate = rate;
    return 0;
}

void JackInput::serverGone(void *self)
{
    static_cast<JackInput *>(self)->m_serverGone = true;
}

void JackInput::take(jack_nframes_t frames)
{
    // Counted before the port is looked at, so that closePort(), which
    // clears the port first and then waits for the count, never unregisters
    // it under this callback.
    const InProcess inProcess(m_inProcess);
    jack_port_t *port = m_port.load();
    if (!port)
        return;
    const jack_nframes_t cycle = jack_last_frame_time(m_client);
    if (m_anchorWanted.exchange(false)) {
        m_anchorMicros = CycleStartMicros(m_client, cycle);
        m_framesSinceAnchor = 0;
        m_lost = false;
    } else {
        // Unsigned: the frame counter wraps after a day at 48 kHz.
        m_framesSinceAnchor += static_cast<jack_nframes_t>(cycle - m_lastCycle);
    }
    m_lastCycle = cycle;
    const std::int64_t rate = m_rate.load() > 0 ? m_rate.load() : 48000;

    void *buffer = jack_port_get_buffer(port, frames);
    const std::uint32_t count = jack_midi_get_event_count(buffer);
    bool wrote = false;
    for (std::uint32_t i = 0; i < count; ++i) {
        jack_midi_event_t event;
        if (jack_midi_event_get(&event, buffer, i) != 0 || event.size == 0)
            continue;
        const std::int64_t micros = m_anchorMicros + (m_framesSinceAnchor + event.time) * 1'000'000 / rate;
        write(event.buffer, static_cast<std::uint32_t>(event.size), micros);
        wrote = true;
    }
    if (wrote)
        sem_post(&m_ready);
}

void JackInput::write(const unsigned char *bytes, std::uint32_t size, std::int64_t micros)
{
    const std::size_t needed = sizeof(Record) + size + (m_lost ? sizeof(Record) : 0);
    if (jack_ringbuffer_write_space(m_ring) < needed) {
        m_lost = true;
        return;
    }
    if (m_lost) {
        const Record lost{micros, 0};
        jack_ringbuffer_write(m_ring, reinterpret_cast<const char *>(&lost), sizeof lost);
        m_lost = false;
    }
    const Record record{micros, size};
    jack_ringbuffer_write(m_ring, reinterpret_cast<const char *>(&record), sizeof record);
    jack_ringbuffer_write(m_ring, reinterpret_cast<const char *>(bytes), size);
}

void JackInput::handOn()
{
    std::vector<unsigned char> bytes;
    for (;;) {
        while (sem_wait(&m_ready) != 0 && errno == EINTR) {
        }
        if (m_stopping)
            return;
        // The callback writes a record's head and its bytes in two steps:
        // a head whose bytes are not all there waits for the next post.
        for (;;) {
            Record record;
            const std::size_t ready = jack_ringbuffer_read_space(m_ring);
            if (ready < sizeof record)
                break;
            jack_ringbuffer_peek(m_ring, reinterpret_cast<char *>(&record), sizeof record);
            if (ready < sizeof record + record.size)
                break;
            jack_ringbuffer_read_advance(m_ring, sizeof record);
            bytes.resize(record.size);
            if (record.size > 0)
                jack_ringbuffer_read(m_ring, reinterpret_cast<char *>(bytes.data()), record.size);
            if (m_receiver)
                m_receiver(record.size > 0 ? bytes.data() : nullptr, record.size, record.micros, m_context);
        }
    }
}

} // namespace midi
