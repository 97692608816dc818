#include "tests/support/alsainstrument.h"

// lib
#include "midi/miditime.h"
#include <RtMidi.h>
#include <alsa/asoundlib.h>

// Std
#include <chrono>
#include <thread>

namespace testsupport {

namespace {

// Enough for one SysEx event of 7.2 KB (a cell per 28 bytes) and more; the
// sequencer takes no more than 2000.
constexpr int kOutputPoolCells = 2000;
constexpr std::size_t kOutputBufferBytes = 64 * 1024;
// Ahead of the first message, so all are queued before it is due.
constexpr std::int64_t kLeadMicros = 50'000;

std::int64_t Micros(const snd_seq_real_time_t &time)
{
    return static_cast<std::int64_t>(time.tv_sec) * 1'000'000 + time.tv_nsec / 1000;
}

snd_seq_real_time_t RealTime(std::int64_t micros)
{
    snd_seq_real_time_t time{};
    time.tv_sec = static_cast<unsigned int>(micros / 1'000'000);
    time.tv_nsec = static_cast<unsigned int>(micros % 1'000'000 * 1000);
    return time;
}

} // namespace

AlsaInstrument::AlsaInstrument(const std::string &client)
    : m_client(client)
{
    int result = snd_seq_open(&m_seq, "default", SND_SEQ_OPEN_DUPLEX, 0);
    if (result < 0) {
        m_seq = nullptr;
        m_error = std::string("no ALSA sequencer: ") + snd_strerror(result);
        return;
    }
    snd_seq_set_client_name(m_seq, client.c_str());
    snd_seq_set_client_pool_output(m_seq, kOutputPoolCells);
    snd_seq_set_output_buffer_size(m_seq, kOutputBufferBytes);
    snd_midi_event_new(256, &m_encoder);

    m_queue = snd_seq_alloc_named_queue(m_seq, client.c_str());
    // The sequencer's system timer ticks at the kernel's rate (4 ms at
    // 250 Hz) and plays a message only on a tick; the high-resolution timer
    // (snd-hrtimer) ticks at the rate asked for, which the sequencer takes
    // in Hz here and clamps to its highest.
    snd_seq_queue_timer_t *timer;
    snd_seq_queue_timer_alloca(&timer);
    snd_timer_id_t *id;
    snd_timer_id_alloca(&id);
    snd_timer_id_set_class(id, SND_TIMER_CLASS_GLOBAL);
    snd_timer_id_set_sclass(id, SND_TIMER_SCLASS_NONE);
    snd_timer_id_set_card(id, -1);
    snd_timer_id_set_device(id, SND_TIMER_GLOBAL_HRTIMER);
    snd_timer_id_set_subdevice(id, 0);
    // The sequencer falls back on the system timer without a word when the
    // one asked for is not there: it is looked for first.
    snd_timer_query_t *timers = nullptr;
    if (snd_timer_query_open(&timers, "hw", 0) >= 0) {
        snd_timer_id_t *listed;
        snd_timer_id_alloca(&listed);
        snd_timer_id_set_class(listed, SND_TIMER_CLASS_NONE);
        while (!m_fineTimer && snd_timer_query_next_device(timers, listed) >= 0
               && snd_timer_id_get_class(listed) != SND_TIMER_CLASS_NONE)
            m_fineTimer = snd_timer_id_get_class(listed) == SND_TIMER_CLASS_GLOBAL
                && snd_timer_id_get_device(listed) == SND_TIMER_GLOBAL_HRTIMER;
        snd_timer_query_close(timers);
    }
    if (m_queue >= 0 && snd_seq_get_queue_timer(m_seq, m_queue, timer) >= 0) {
        if (m_fineTimer)
            snd_seq_queue_timer_set_id(timer, id);
        snd_seq_queue_timer_set_resolution(timer, 1'000'000 / kTickMicros);
        snd_seq_set_queue_timer(m_seq, m_queue, timer);
    }
    result = snd_seq_create_simple_port(m_seq, "out", SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ,
                                        SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_HARDWARE);
    if (m_queue < 0 || result < 0 || !m_encoder) {
        m_error = "no queue, port or encoder";
        return;
    }
    snd_seq_start_queue(m_seq, m_queue, nullptr);
    snd_seq_drain_output(m_seq);
    m_port = result;
}

AlsaInstrument::~AlsaInstrument()
{
    if (m_seq)
        snd_seq_close(m_seq);
    if (m_encoder)
        snd_midi_event_free(m_encoder);
}

std::string AlsaInstrument::portName() const
{
    return m_client + ":out " + std::to_string(snd_seq_client_id(m_seq)) + ':' + std::to_string(m_port);
}

bool AlsaInstrument::play(const std::vector<Timed> &messages)
{
    if (!ok() || messages.empty())
        return false;
    snd_seq_queue_status_t *status;
    snd_seq_queue_status_alloca(&status);
    if (snd_seq_get_queue_status(m_seq, m_queue, status) < 0)
        return false;
    // On the grid of the queue's ticks, so the first is played on time too.
    std::int64_t start = Micros(*snd_seq_queue_status_get_real_time(status)) + kLeadMicros;
    start -= start % kTickMicros;

    for (const Timed &message : messages) {
        snd_seq_event_t event;
        if (!encode(message.second, event))
            return false;
        const snd_seq_real_time_t at = RealTime(start + message.first);
        snd_seq_ev_schedule_real(&event, m_queue, 0, &at);
        const int written = snd_seq_event_output(m_seq, &event);
        if (written < 0) {
            m_error = std::string("cannot play: ") + snd_strerror(written);
            return false;
        }
    }
    snd_seq_drain_output(m_seq);

    // Played once the queue has passed the last and holds nothing more.
    const std::int64_t last = start + messages.back().first;
    for (;;) {
        if (snd_seq_get_queue_status(m_seq, m_queue, status) < 0)
            return false;
        if (Micros(*snd_seq_queue_status_get_real_time(status)) > last && snd_seq_queue_status_get_events(status) == 0)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

bool AlsaInstrument::playNow(const std::vector<Timed> &messages, std::vector<Sent> &sent)
{
    sent.clear();
    if (!ok())
        return false;
    const std::int64_t start = midi::NowMicros() + kLeadMicros;
    for (const Timed &message : messages) {
        snd_seq_event_t event;
        if (!encode(message.second, event))
            return false;
        snd_seq_ev_set_direct(&event);
        // Asleep until close to the time, then watching the clock for it.
        const std::int64_t due = start + message.first;
        while (due - midi::NowMicros() > 2000)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        while (midi::NowMicros() < due) {
        }
        Sent went;
        went.before = midi::NowMicros();
        const int written = snd_seq_event_output_direct(m_seq, &event);
        went.after = midi::NowMicros();
        if (written < 0) {
            m_error = std::string("cannot play: ") + snd_strerror(written);
            return false;
        }
        sent.push_back(went);
    }
    return true;
}

bool AlsaInstrument::encode(const QByteArray &message, snd_seq_event_t &event)
{
    snd_seq_ev_clear(&event);
    const auto *bytes = reinterpret_cast<const unsigned char *>(message.constData());
    const auto size = static_cast<std::size_t>(message.size());
    if (size > 0 && (bytes[0] == 0xF0 || bytes[0] == 0xF7 || bytes[0] < 0x80)) {
        snd_seq_ev_set_sysex(&event, static_cast<unsigned int>(size), const_cast<unsigned char *>(bytes));
    } else {
        snd_midi_event_reset_encode(m_encoder);
        if (snd_midi_event_encode(m_encoder, bytes, static_cast<long>(size), &event) < 0
            || event.type == SND_SEQ_EVENT_NONE) {
            m_error = "cannot encode " + message.toHex(' ').toStdString();
            return false;
        }
    }
    snd_seq_ev_set_source(&event, static_cast<unsigned char>(m_port));
    snd_seq_ev_set_subs(&event);
    return true;
}

std::vector<std::string> AlsaInstrument::RtMidiPortNames(midi::Direction direction)
{
    std::vector<std::string> names;
    try {
        const auto list = [&names](RtMidi &midi) {
            const unsigned int count = midi.getPortCount();
            for (unsigned int i = 0; i < count; ++i)
                names.push_back(midi.getPortName(i));
        };
        if (direction == midi::Direction::In) {
            RtMidiIn in(RtMidi::LINUX_ALSA, "RtMidi lister");
            list(in);
        } else {
            RtMidiOut out(RtMidi::LINUX_ALSA, "RtMidi lister");
            list(out);
        }
    } catch (const RtMidiError &) {
    }
    return names;
}

} // namespace testsupport
