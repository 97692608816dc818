#include "midi/rtmidi/alsainput.h"

// lib
#include "midi/miditime.h"
#include <alsa/asoundlib.h>

// Std
#include <algorithm>
#include <cerrno>
#include <cstring>

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace midi {

namespace {

// The sequencer's largest input pool, in cells of 28 bytes: a SysEx event
// is copied into as many cells as its bytes fill, and one that does not fit
// is lost. The default 200 would lose any event over 5.6 KB.
constexpr int kInputPoolCells = 2000;
// Our side of the same: an event is read only whole, so the buffer holds
// the largest the pool can.
constexpr std::size_t kInputBufferBytes = 64 * 1024;
// A decoded event other than SysEx is at most a few messages (a 14-bit
// controller or a parameter number becomes two to four).
constexpr std::size_t kDecodedBytes = 32;
// How often the queue's timer ticks while the port is open (see openPort).
constexpr unsigned int kQueueTicksPerSecond = 1000;

struct ReadablePort
{
    int client = 0;
    int port = 0;
    std::string name;
};

// A port's name as RtMidi 5.0 gives it (its getPortName()):
// "client:port client-id:port-id".
std::string Name(snd_seq_client_info_t *client, snd_seq_port_info_t *port)
{
    return std::string(snd_seq_client_info_get_name(client)) + ':' + snd_seq_port_info_get_name(port) + ' '
        + std::to_string(snd_seq_client_info_get_client(client)) + ':'
        + std::to_string(snd_seq_port_info_get_port(port));
}

// The ports RtMidi 5.0's ALSA input lists (its portInfo()), in its order
// and under its names: the program remembers a port by its name, and
// RtMidi's ALSA output, which lists the other direction, names the same
// port alike, so the names must match the output's list. Every client but
// the system's (0), our own included, in the sequencer's order; each port
// of a MIDI, synth or application type that can be read and subscribed to.
std::vector<ReadablePort> Sources(snd_seq_t *seq)
{
    std::vector<ReadablePort> sources;
    snd_seq_client_info_t *client;
    snd_seq_port_info_t *port;
    snd_seq_client_info_alloca(&client);
    snd_seq_port_info_alloca(&port);
    constexpr unsigned int kTypes = SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_SYNTH
        | SND_SEQ_PORT_TYPE_APPLICATION;
    constexpr unsigned int kCapabilities = SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ;
    snd_seq_client_info_set_client(client, -1);
    while (snd_seq_query_next_client(seq, client) >= 0) {
        const int clientId = snd_seq_client_info_get_client(client);
        if (clientId == 0)
            continue;
        snd_seq_port_info_set_client(port, clientId);
        snd_seq_port_info_set_port(port, -1);
        while (snd_seq_query_next_port(seq, port) >= 0) {
            if ((snd_seq_port_info_get_type(port) & kTypes) == 0)
                continue;
            if ((snd_seq_port_info_get_capability(port) & kCapabilities) != kCapabilities)
                continue;
            sources.push_back({clientId, snd_seq_port_info_get_port(port), Name(client, port)});
        }
    }
    return sources;
}

std::int64_t Micros(const snd_seq_real_time_t &time)
{
    return static_cast<std::int64_t>(time.tv_sec) * 1'000'000 + time.tv_nsec / 1000;
}

std::string Failure(const char *what, int error)
{
    return std::string("AlsaInput::openPort: ") + what + ", " + snd_strerror(error);
}

} // namespace

AlsaInput::AlsaInput(const std::string &clientName)
    : m_clientName(clientName)
{
    m_wake = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    connect();
}

AlsaInput::~AlsaInput()
{
    closePort();
    if (m_seq) {
        if (m_queue >= 0)
            snd_seq_free_queue(m_seq, m_queue);
        snd_seq_close(m_seq);
    }
    if (m_decoder)
        snd_midi_event_free(m_decoder);
    if (m_wake >= 0)
        close(m_wake);
}

bool AlsaInput::connect()
{
    if (m_seq)
        return true;
    snd_seq_t *seq = nullptr;
    const int opened = snd_seq_open(&seq, "default", SND_SEQ_OPEN_DUPLEX, SND_SEQ_NONBLOCK);
    if (opened < 0) {
        m_error = std::string("AlsaInput::connect: no ALSA sequencer, ") + snd_strerror(opened);
        return false;
    }
    snd_seq_set_client_name(seq, m_clientName.c_str());
    m_seq = seq;
    return true;
}

std::vector<std::string> AlsaInput::portNames()
{
    // Asked again each time, as RtMidi does not: the sequencer may have come
    // since (a module loaded).
    std::vector<std::string> names;
    if (!connect())
        return names;
    for (ReadablePort &source : Sources(m_seq))
        names.push_back(std::move(source.name));
    return names;
}

void AlsaInput::listen(Receiver receiver, void *context)
{
    m_receiver = receiver;
    m_context = context;
}

bool AlsaInput::openPort(unsigned int index, const std::string &portName)
{
    if (!connect()) {
        m_error = "AlsaInput::openPort: no ALSA sequencer";
        return false;
    }
    if (m_wake < 0) {
        m_error = "AlsaInput::openPort: no event descriptor";
        return false;
    }
    const std::vector<ReadablePort> sources = Sources(m_seq);
    if (index >= sources.size()) {
        m_error = "AlsaInput::openPort: no such port";
        return false;
    }
    closePort();
    if (!m_decoder) {
        if (snd_midi_event_new(kDecodedBytes, &m_decoder) < 0) {
            m_error = "AlsaInput::openPort: out of memory";
            return false;
        }
        // Every message whole, with its status byte, as the receiver reads
        // them one by one.
        snd_midi_event_no_status(m_decoder, 1);
        snd_seq_set_client_pool_input(m_seq, kInputPoolCells);
        snd_seq_set_input_buffer_size(m_seq, kInputBufferBytes);
    }
    snd_midi_event_reset_decode(m_decoder);
    if (m_queue < 0) {
        m_queue = snd_seq_alloc_named_queue(m_seq, m_clientName.c_str());
        if (m_queue < 0) {
            m_error = Failure("ALSA error making a queue", m_queue);
            m_queue = -1;
            return false;
        }
        // A stamp is the queue's time at its last tick plus the steady
        // clock since, and a tick adds whole periods: a tick run late leaves
        // the stamps after it behind by its lateness beyond a whole period.
        // At 1000 Hz on the high-resolution timer (the kernel's default for
        // the sequencer) that is under a millisecond however late the tick;
        // at the slowest rate it was the whole lateness, 7 ms seen in an
        // emulated machine. The timer runs only while the port is open.
        snd_seq_queue_timer_t *timer;
        snd_seq_queue_timer_alloca(&timer);
        if (snd_seq_get_queue_timer(m_seq, m_queue, timer) >= 0) {
            snd_seq_queue_timer_set_resolution(timer, kQueueTicksPerSecond);
            snd_seq_set_queue_timer(m_seq, m_queue, timer);
        }
    }

    snd_seq_port_info_t *info;
    snd_seq_port_info_alloca(&info);
    snd_seq_port_info_set_name(info, portName.c_str());
    snd_seq_port_info_set_capability(info, SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE);
    snd_seq_port_info_set_type(info, SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION);
    snd_seq_port_info_set_midi_channels(info, 16);
    // What another program connects to this port is stamped too.
    snd_seq_port_info_set_timestamping(info, 1);
    snd_seq_port_info_set_timestamp_real(info, 1);
    snd_seq_port_info_set_timestamp_queue(info, m_queue);
    const int created = snd_seq_create_port(m_seq, info);
    if (created < 0) {
        m_error = Failure("ALSA error creating input port", created);
        return false;
    }
    m_port = snd_seq_port_info_get_port(info);

    // The queue runs from here; its time and the steady clock's are read
    // together once, and every stamp after is the queue's, so the gaps are
    // the sequencer's.
    snd_seq_start_queue(m_seq, m_queue, nullptr);
    const int started = snd_seq_drain_output(m_seq);
    snd_seq_queue_status_t *status;
    snd_seq_queue_status_alloca(&status);
    const std::int64_t before = NowMicros();
    const int read = started < 0 ? started : snd_seq_get_queue_status(m_seq, m_queue, status);
    const std::int64_t after = NowMicros();
    if (read < 0) {
        m_error = Failure("ALSA error starting the queue", read);
        closePort();
        return false;
    }
    m_anchorQueueMicros = Micros(*snd_seq_queue_status_get_real_time(status));
    m_anchorMicros = before + (after - before) / 2;
    m_lastMicros = m_anchorMicros;

    snd_seq_port_subscribe_t *subscription;
    snd_seq_port_subscribe_alloca(&subscription);
    snd_seq_addr_t sender{};
    sender.client = static_cast<unsigned char>(sources[index].client);
    sender.port = static_cast<unsigned char>(sources[index].port);
    snd_seq_addr_t dest{};
    dest.client = static_cast<unsigned char>(snd_seq_client_id(m_seq));
    dest.port = static_cast<unsigned char>(m_port);
    snd_seq_port_subscribe_set_sender(subscription, &sender);
    snd_seq_port_subscribe_set_dest(subscription, &dest);
    snd_seq_port_subscribe_set_queue(subscription, m_queue);
    snd_seq_port_subscribe_set_time_update(subscription, 1);
    snd_seq_port_subscribe_set_time_real(subscription, 1);
    const int subscribed = snd_seq_subscribe_port(m_seq, subscription);
    if (subscribed < 0) {
        m_error = Failure("ALSA error making port connection", subscribed);
        closePort();
        return false;
    }

    m_sourceClient = sources[index].client;
    m_sourcePort = sources[index].port;
    m_sourceName = sources[index].name;
    m_stopping = false;
    m_reader = std::thread(&AlsaInput::read, this);
    return true;
}

void AlsaInput::closePort()
{
    if (m_reader.joinable()) {
        m_stopping = true;
        const std::uint64_t one = 1;
        if (write(m_wake, &one, sizeof one) < 0) {
            // The counter is full, so a wake is pending anyway.
        }
        m_reader.join();
        std::uint64_t count = 0;
        while (::read(m_wake, &count, sizeof count) > 0) {
        }
    }
    if (!m_seq)
        return;
    // Deleting the port ends its subscription.
    if (m_port >= 0) {
        snd_seq_delete_port(m_seq, m_port);
        m_port = -1;
    }
    m_sourceName.clear();
    if (m_queue >= 0) {
        snd_seq_stop_queue(m_seq, m_queue, nullptr);
        snd_seq_drain_output(m_seq);
    }
    // What came after the reader stopped belongs to no port any more.
    snd_seq_drop_input(m_seq);
}

MidiConnection::Source AlsaInput::source()
{
    // Named only while our port is open on an open sequencer.
    if (m_sourceName.empty())
        return Source::Unknown;
    // Two questions to the sequencer on our own client: each one ioctl
    // into the caller's structure, touching none of the buffers the reading
    // thread uses. A device unplugged and another plugged in may take the
    // same address, not the same name.
    snd_seq_client_info_t *client;
    snd_seq_port_info_t *port;
    snd_seq_client_info_alloca(&client);
    snd_seq_port_info_alloca(&port);
    if (snd_seq_get_any_client_info(m_seq, m_sourceClient, client) < 0
        || snd_seq_get_any_port_info(m_seq, m_sourceClient, m_sourcePort, port) < 0)
        return Source::Gone;
    return Name(client, port) == m_sourceName ? Source::Listed : Source::Gone;
}

void AlsaInput::read()
{
    const int count = snd_seq_poll_descriptors_count(m_seq, POLLIN);
    std::vector<pollfd> descriptors(1 + static_cast<std::size_t>(count > 0 ? count : 0));
    descriptors[0] = {m_wake, POLLIN, 0};
    if (count > 0)
        snd_seq_poll_descriptors(m_seq, descriptors.data() + 1, static_cast<unsigned int>(count), POLLIN);
    unsigned char decoded[kDecodedBytes];

    while (!m_stopping) {
        snd_seq_event_t *event = nullptr;
        const int got = snd_seq_event_input(m_seq, &event);
        if (got == -ENOSPC) {
            // The pool overran: events were dropped before the next one.
            handOn(nullptr, 0, NowMicros());
            continue;
        }
        if (got < 0 || !event) {
            // Nothing more for now (-EAGAIN), or a failure that the next
            // wake may clear; a sequencer gone leaves only the wake.
            const bool waiting = got == -EAGAIN;
            const int ready = poll(descriptors.data(), waiting ? descriptors.size() : 1, waiting ? -1 : 100);
            if (ready < 0 && errno != EINTR)
                return;
            continue;
        }
        std::int64_t micros = snd_seq_ev_is_real(event) && event->queue == m_queue
            ? m_anchorMicros + Micros(event->time.time) - m_anchorQueueMicros
            : NowMicros();
        // A tick may move the queue's time back by less than its period;
        // the time between two hits never reads below nought.
        micros = std::max(micros, m_lastMicros);
        m_lastMicros = micros;
        if (event->type == SND_SEQ_EVENT_SYSEX) {
            // As it came: a piece of a longer SysEx, or one that stops, goes
            // on now, F7 or not.
            if (event->data.ext.len > 0)
                handOn(static_cast<const unsigned char *>(event->data.ext.ptr), event->data.ext.len, micros);
            continue;
        }
        // Announcements (a port gone, a connection made or ended) are no
        // MIDI: the decoder answers them with nothing.
        const long size = snd_midi_event_decode(m_decoder, decoded, sizeof decoded, event);
        if (size > 0)
            handOn(decoded, static_cast<std::size_t>(size), micros);
    }
}

void AlsaInput::handOn(const unsigned char *bytes, std::size_t size, std::int64_t micros)
{
    if (m_receiver)
        m_receiver(bytes, size, micros, m_context);
}

} // namespace midi
