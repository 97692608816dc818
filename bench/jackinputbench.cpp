// The JACK input's own cost under a roll of 1,000 notes a second, with no
// window, on a JACK server of the benchmark's own. A sender in this process
// plays each note at a chosen frame and keeps, for each, its frame as a time
// and when its cycle wrote it. The input is read three ways:
//   receiver   the module's JACK input alone, with a receiver of the
//              benchmark's: until the receiver is called on the input's
//              thread;
//   midiinput  MidiInput on the main thread's event loop: until its
//              bytesArrived;
//   listener   the program's path without a window (MidiInput, SharedInput
//              with its check each second that the port is still there, and
//              NoteListener): until NoteListener says hit; then the port
//              check's own time on the main thread.
// Each is timed idle with the port open, then under the roll: latency from
// each note's frame and from its send, the notes later than a cycle after
// their send and how they bunch, and processor time per second of the input's
// threads (those that came with its client), the sender's, the rest of the
// process (the main thread: the benchmark's waiting, and in the last two the
// program's event loop; threads come and gone), and the whole process
// (getrusage).
//   velkaro_jackinputbench [receiver|midiinput|listener]    (all when none)
//   VELKARO_ROLL_SECONDS=10 sets the length of the idle time and of the roll.

// lib
#include "midi/midibackend.h"
#include "midi/midiclient.h"
#include "midi/midiconnection.h"
#include "midi/midiinput.h"
#include "midi/miditime.h"
#include "play/notelistener.h"
#include "tests/support/fixturedump.h"
#include "tests/support/jackinstrument.h"
#include "tests/support/ownjackserver.h"
#include "tests/support/transferrig.h"
#include <jack/jack.h>
#include <jack/midiport.h>

// Qt
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

// Std
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <numeric>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <sys/resource.h>

namespace {

constexpr int kNotesPerSecond = 1000;
constexpr unsigned char kNoteOn = 0x99;

// Note i of the roll: the pads' notes in turn, velocities that repeat only
// every 3,048 notes, so a note lost or out of order shows.
unsigned char RollNote(std::size_t i)
{
    return static_cast<unsigned char>(36 + i % 24);
}

unsigned char RollVelocity(std::size_t i)
{
    return static_cast<unsigned char>(1 + i % 127);
}

// Where JACK's cycle began, on NowMicros()'s clock, taken as the input takes
// it: by the distance from JACK's now.
std::int64_t CycleStartMicros(jack_client_t *client, jack_nframes_t cycle)
{
    const jack_time_t now = jack_get_time();
    const jack_time_t start = jack_frames_to_time(client, cycle);
    return midi::NowMicros() - static_cast<std::int64_t>(now - start);
}

// Plays Note Ons of the roll at frames of its choosing and keeps, for each,
// the time of its frame and the time its cycle wrote it.
class StampedSender
{
public:
    struct Sent
    {
        std::int64_t frameMicros = 0;
        std::int64_t sendMicros = 0;
    };

    explicit StampedSender(const std::string &client)
        : m_client(client)
    {
        m_jack = jack_client_open(client.c_str(), JackNoStartServer, nullptr);
        if (!m_jack)
            return;
        jack_set_process_callback(m_jack, &StampedSender::process, this);
        m_port = jack_port_register(m_jack, "out", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
        if (m_port && jack_activate(m_jack) != 0)
            m_port = nullptr;
    }
    ~StampedSender()
    {
        if (m_jack)
            jack_client_close(m_jack);
    }
    StampedSender(const StampedSender &) = delete;
    StampedSender &operator=(const StampedSender &) = delete;

    bool ok() const { return m_port != nullptr; }
    std::string outName() const { return m_client + ":out"; }
    int rate() const { return static_cast<int>(jack_get_sample_rate(m_jack)); }
    int period() const { return static_cast<int>(jack_get_buffer_size(m_jack)); }

    // Note i at frame i × rate / 1,000 from the next cycle on.
    void play(std::size_t notes)
    {
        m_sent.assign(notes, Sent{});
        m_next = 0;
        m_started = false;
        m_done = false;
        m_armed = true;
    }
    bool played() const { return m_done; }
    const std::vector<Sent> &sent() const { return m_sent; }

private:
    static int process(jack_nframes_t frames, void *self)
    {
        static_cast<StampedSender *>(self)->write(frames);
        return 0;
    }

    void write(jack_nframes_t frames)
    {
        void *buffer = jack_port_get_buffer(m_port, frames);
        jack_midi_clear_buffer(buffer);
        if (!m_armed)
            return;
        const jack_nframes_t cycle = jack_last_frame_time(m_jack);
        if (!m_started) {
            m_started = true;
            m_firstFrame = cycle;
        }
        const std::int64_t rate = jack_get_sample_rate(m_jack);
        const std::int64_t cycleMicros = CycleStartMicros(m_jack, cycle);
        const std::int64_t from = static_cast<jack_nframes_t>(cycle - m_firstFrame);
        for (; m_next < m_sent.size(); ++m_next) {
            const std::int64_t frame = static_cast<std::int64_t>(m_next) * rate / kNotesPerSecond;
            if (frame >= from + frames)
                break;
            const auto at = static_cast<jack_nframes_t>(frame - from);
            const unsigned char message[] = {kNoteOn, RollNote(m_next), RollVelocity(m_next)};
            jack_midi_event_write(buffer, at, message, sizeof message);
            m_sent[m_next] = {cycleMicros + at * 1'000'000 / rate, midi::NowMicros()};
        }
        if (m_next == m_sent.size()) {
            m_armed = false;
            m_done = true;
        }
    }

    std::string m_client;
    jack_client_t *m_jack = nullptr;
    jack_port_t *m_port = nullptr;
    // Written by play() while not armed, by the process callback while armed.
    std::vector<Sent> m_sent;
    std::size_t m_next = 0;
    bool m_started = false;
    jack_nframes_t m_firstFrame = 0;
    std::atomic<bool> m_armed{false};
    std::atomic<bool> m_done{false};
};

// What the input handed on, in the order it came.
struct Taken
{
    std::int64_t takenMicros = 0;
    std::int64_t stampMicros = 0;
    unsigned char note = 0;
    unsigned char velocity = 0;
};

// Filled by one thread while the roll runs, read by the main thread after.
class TakenLog
{
public:
    void reserve(std::size_t notes) { m_taken.assign(notes + 1024, Taken{}); }
    void add(const Taken &taken)
    {
        const std::size_t at = m_count.load(std::memory_order_relaxed);
        if (at < m_taken.size()) {
            m_taken[at] = taken;
            m_count.store(at + 1, std::memory_order_release);
        }
    }
    std::size_t count() const { return m_count.load(std::memory_order_acquire); }
    const Taken &operator[](std::size_t i) const { return m_taken[i]; }
    void clear() { m_count = 0; }

private:
    std::vector<Taken> m_taken;
    std::atomic<std::size_t> m_count{0};
};

void Receive(const unsigned char *bytes, std::size_t size, std::int64_t micros, void *context)
{
    const std::int64_t now = midi::NowMicros();
    if (size == 3 && bytes[0] == kNoteOn)
        static_cast<TakenLog *>(context)->add({now, micros, bytes[1], bytes[2]});
}

// Processor time of each of this process's threads, in nanoseconds, from the
// scheduler's own count (finer than the clock ticks of /proc/…/stat).
std::map<int, std::int64_t> ThreadTimes()
{
    std::map<int, std::int64_t> times;
    const QStringList tasks = QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &task : tasks) {
        std::ifstream schedstat("/proc/self/task/" + task.toStdString() + "/schedstat");
        std::int64_t ns = 0;
        if (schedstat >> ns)
            times[task.toInt()] = ns;
    }
    return times;
}

std::set<int> Threads()
{
    std::set<int> threads;
    for (const auto &[thread, ns] : ThreadTimes())
        threads.insert(thread);
    return threads;
}

std::int64_t ProcessMicros()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1'000'000LL + usage.ru_utime.tv_usec
        + usage.ru_stime.tv_usec;
}

// Processor time over a stretch of wall time, per group of threads.
class CpuWatch
{
public:
    CpuWatch(std::set<int> input, std::set<int> sender)
        : m_input(std::move(input))
        , m_sender(std::move(sender))
    {
    }

    void start()
    {
        m_startThreads = ThreadTimes();
        m_startProcess = ProcessMicros();
        m_startWall = midi::NowMicros();
    }

    // "label: input X ms/s, sender Y ms/s, rest Z ms/s, process W ms/s".
    void report(const char *label) const
    {
        const std::map<int, std::int64_t> now = ThreadTimes();
        const double seconds = static_cast<double>(midi::NowMicros() - m_startWall) / 1e6;
        const double process = static_cast<double>(ProcessMicros() - m_startProcess) / 1e3;
        const double input = grown(now, m_input);
        const double sender = grown(now, m_sender);
        std::printf("  %-8s %5.1f s: processor time per second: input's threads %.2f ms, sender's %.2f ms, "
                    "the rest %.2f ms, whole process %.2f ms\n",
                    label, seconds, input / seconds, sender / seconds, (process - input - sender) / seconds,
                    process / seconds);
    }

private:
    // Milliseconds the group's threads ran since start(); a thread gone
    // meanwhile counts in the rest.
    double grown(const std::map<int, std::int64_t> &now, const std::set<int> &group) const
    {
        std::int64_t ns = 0;
        for (const int thread : group) {
            const auto before = m_startThreads.find(thread);
            const auto after = now.find(thread);
            if (before != m_startThreads.end() && after != now.end())
                ns += after->second - before->second;
        }
        return static_cast<double>(ns) / 1e6;
    }

    std::set<int> m_input;
    std::set<int> m_sender;
    std::map<int, std::int64_t> m_startThreads;
    std::int64_t m_startProcess = 0;
    std::int64_t m_startWall = 0;
};

std::set<int> Minus(const std::set<int> &all, const std::set<int> &taken)
{
    std::set<int> left;
    std::set_difference(all.begin(), all.end(), taken.begin(), taken.end(), std::inserter(left, left.end()));
    return left;
}

// "what: median M, 99th percentile P, max X ms" of microsecond figures.
void ReportSpread(const char *what, std::vector<std::int64_t> micros)
{
    if (micros.empty())
        return;
    std::sort(micros.begin(), micros.end());
    const auto at = [&micros](double share) {
        return static_cast<double>(
                   micros[std::min(micros.size() - 1,
                                   static_cast<std::size_t>(share * static_cast<double>(micros.size())))])
            / 1e3;
    };
    std::printf("  %s: min %.3f, median %.3f, 99th percentile %.3f, max %.3f ms\n", what,
                static_cast<double>(micros.front()) / 1e3, at(0.5), at(0.99), static_cast<double>(micros.back()) / 1e3);
}

// Every note sent against what was taken, in order: the latencies, and how
// many were lost or came otherwise than sent.
bool ReportRoll(const StampedSender &sender, const TakenLog &taken, const char *until)
{
    const std::vector<StampedSender::Sent> &sent = sender.sent();
    std::vector<std::int64_t> fromFrame;
    std::vector<std::int64_t> fromSend;
    std::int64_t stampError = 0;
    std::size_t wrong = 0;
    const std::size_t count = std::min(sent.size(), taken.count());
    for (std::size_t i = 0; i < count; ++i) {
        if (taken[i].note != RollNote(i) || taken[i].velocity != RollVelocity(i)) {
            ++wrong;
            continue;
        }
        fromFrame.push_back(taken[i].takenMicros - sent[i].frameMicros);
        fromSend.push_back(taken[i].takenMicros - sent[i].sendMicros);
        stampError = std::max(stampError, std::abs(taken[i].stampMicros - sent[i].frameMicros));
    }
    std::printf("  roll: %zu notes sent, %zu taken, %zu not as sent; the input's stamps within %.3f ms of the "
                "sender's frames\n",
                sent.size(), taken.count(), wrong, static_cast<double>(stampError) / 1e3);
    ReportSpread((std::string("note's frame to ") + until).c_str(), fromFrame);
    ReportSpread((std::string("sender's write to ") + until).c_str(), fromSend);

    // Notes a cycle late or more, bunched into bursts: a burst starts more
    // than 100 ms after the late note before it.
    const std::int64_t cycleMicros = 1'000'000LL * sender.period() / sender.rate();
    std::size_t late = 0;
    std::vector<std::int64_t> burstStarts;
    std::int64_t lastLate = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (taken[i].takenMicros - sent[i].sendMicros <= cycleMicros)
            continue;
        ++late;
        if (burstStarts.empty() || sent[i].sendMicros - lastLate > 100'000)
            burstStarts.push_back(sent[i].sendMicros);
        lastLate = sent[i].sendMicros;
    }
    std::vector<std::int64_t> gaps;
    for (std::size_t i = 1; i < burstStarts.size(); ++i)
        gaps.push_back(burstStarts[i] - burstStarts[i - 1]);
    std::sort(gaps.begin(), gaps.end());
    std::printf("  %zu notes came a cycle or more after their send, in %zu bursts", late, burstStarts.size());
    if (!gaps.empty())
        std::printf(", their starts a median %.3f s apart", static_cast<double>(gaps[gaps.size() / 2]) / 1e6);
    std::printf("\n");
    return taken.count() == sent.size() && wrong == 0;
}

void Uptime()
{
    std::ifstream loadavg("/proc/loadavg");
    std::string one, five, fifteen;
    loadavg >> one >> five >> fifteen;
    std::printf("  load average %s %s %s\n", one.c_str(), five.c_str(), fifteen.c_str());
}

// Waits on the main thread's event loop, as the program does, until done()
// or the time is up.
template <typename Done> void RunEventLoopUntil(Done done, int timeoutMs)
{
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    check.start(50);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
}

// The input alone: the module's connection with the benchmark's receiver.
bool RunReceiver(midi::MidiModule &module, StampedSender &sender, const std::set<int> &senderThreads, int seconds)
{
    std::printf("receiver: the module's JACK input alone, the receiver called on its thread\n");
    midi::MidiBackend *backend = module.backend();
    if (!backend) {
        std::printf("  no MIDI module: %s\n", qPrintable(module.problem()));
        return false;
    }
    const std::set<int> before = Threads();
    std::unique_ptr<midi::MidiConnection> input = backend->connect(midi::Api::Jack, midi::Direction::In, "velkaro");
    const std::vector<std::string> ports = input->portNames();
    const auto port = std::find(ports.begin(), ports.end(), sender.outName());
    TakenLog taken;
    taken.reserve(static_cast<std::size_t>(seconds) * kNotesPerSecond);
    input->listen(&Receive, &taken);
    if (port == ports.end() || !input->openPort(static_cast<unsigned>(port - ports.begin()), "receive")
        || !testsupport::WaitUntilPortLinked(QString::fromStdString(sender.outName()), true)) {
        std::printf("  the input did not open: %s\n", input->error().c_str());
        return false;
    }
    CpuWatch cpu(Minus(Threads(), before), senderThreads);
    Uptime();
    cpu.start();
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    cpu.report("idle");

    cpu.start();
    sender.play(static_cast<std::size_t>(seconds) * kNotesPerSecond);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds + 30);
    while ((!sender.played() || taken.count() < sender.sent().size()) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    cpu.report("roll");
    Uptime();
    const bool whole = ReportRoll(sender, taken, "receiver called");
    input->closePort();
    return whole;
}

// With the port open on the main thread's event loop: idle, then the roll,
// each with the processor time it took; whether every note came as sent.
bool IdleThenRoll(StampedSender &sender, const TakenLog &taken, const std::set<int> &inputThreads,
                  const std::set<int> &senderThreads, int seconds, const char *reached)
{
    CpuWatch cpu(inputThreads, senderThreads);
    Uptime();
    cpu.start();
    RunEventLoopUntil([] { return false; }, seconds * 1000);
    cpu.report("idle");

    cpu.start();
    sender.play(static_cast<std::size_t>(seconds) * kNotesPerSecond);
    RunEventLoopUntil([&] { return sender.played() && taken.count() >= sender.sent().size(); }, (seconds + 30) * 1000);
    cpu.report("roll");
    Uptime();
    return ReportRoll(sender, taken, reached);
}

// MidiInput alone on the main thread's event loop: the queued hand-over
// with no port check beside it.
bool RunMidiInput(midi::MidiModule &module, StampedSender &sender, const std::set<int> &senderThreads, int seconds)
{
    std::printf("midiinput: MidiInput alone, its bytesArrived on the main thread's event loop\n");
    midi::MidiBackend *backend = module.backend();
    if (!backend)
        return false;
    TakenLog taken;
    taken.reserve(static_cast<std::size_t>(seconds) * kNotesPerSecond);
    midi::MidiInput input;
    QObject::connect(&input, &midi::MidiInput::bytesArrived, &input, [&taken](const QByteArray &bytes, qint64 micros) {
        const std::int64_t now = midi::NowMicros();
        for (qsizetype i = 0; i + 2 < bytes.size(); i += 3)
            taken.add(
                {now, micros, static_cast<unsigned char>(bytes[i + 1]), static_cast<unsigned char>(bytes[i + 2])});
    });
    const std::set<int> before = Threads();
    const QString problem = input.open(*backend, {midi::Api::Jack, QString::fromStdString(sender.outName())});
    if (!problem.isEmpty() || !testsupport::WaitUntilPortLinked(QString::fromStdString(sender.outName()), true)) {
        std::printf("  the input did not open: %s\n", qPrintable(problem));
        return false;
    }
    const bool whole = IdleThenRoll(sender, taken, Minus(Threads(), before), senderThreads, seconds, "bytesArrived");
    input.close();
    return whole;
}

// What the check each second that the input's port is still there takes,
// on the main thread: asked of the open input's own client; beside it, for
// comparison, a client opened to ask (PortListed), which the check falls
// back on only for a connection that cannot tell.
void ReportPortCheck(midi::MidiModule &module, const StampedSender &sender)
{
    midi::MidiBackend *backend = module.backend();
    if (!backend)
        return;
    const midi::Port port{midi::Api::Jack, QString::fromStdString(sender.outName())};
    midi::MidiInput input;
    if (!input.open(*backend, port).isEmpty())
        return;
    std::vector<std::int64_t> own;
    std::vector<std::int64_t> opened;
    for (int i = 0; i < 21; ++i) {
        std::int64_t start = midi::NowMicros();
        input.portPresent();
        own.push_back(midi::NowMicros() - start);
        start = midi::NowMicros();
        midi::PortListed(*backend, port, midi::Direction::In);
        opened.push_back(midi::NowMicros() - start);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ReportSpread("the port check (MidiInput::portPresent) itself, 21 times", own);
    ReportSpread("a client opened to ask instead (PortListed), 21 times", opened);
}

// The program's path without a window: the input shared by Receive and
// Listen, its queued hand-over to the main thread, and NoteListener.
bool RunListener(StampedSender &sender, const std::set<int> &senderThreads, int seconds)
{
    std::printf("listener: MidiInput, SharedInput and NoteListener on the main thread's event loop\n");
    QTemporaryDir folder;
    testsupport::TransferRig rig(folder.path());
    rig.editor.setDumpText(testsupport::FixtureDump());
    rig.editor.showSetup(0);
    play::PadOrder order{};
    std::iota(order.begin(), order.end(), 0);
    play::NoteListener listener(rig.messages, rig.editor, rig.input, rig.ports.midiIn, rig.midiModule, order);
    TakenLog taken;
    taken.reserve(static_cast<std::size_t>(seconds) * kNotesPerSecond);
    QObject::connect(&listener, &play::NoteListener::hit, &listener,
                     [&taken](int note, int velocity, const QList<int> &, qint64 micros) {
                         taken.add({midi::NowMicros(), micros, static_cast<unsigned char>(note),
                                    static_cast<unsigned char>(velocity)});
                     });
    // The module and the port lists first, so that their threads are not
    // taken for the input's.
    rig.ports.midiIn.readPorts();
    const std::set<int> before = Threads();
    if (!rig.chooseInput(QString::fromStdString(sender.outName()))) {
        std::printf("  the sender's port is not listed\n");
        return false;
    }
    listener.setListening(true);
    if (!listener.listening() || !testsupport::WaitUntilPortLinked(QString::fromStdString(sender.outName()), true)) {
        std::printf("  Listen did not start: %s\n", qPrintable(rig.messages.status()));
        return false;
    }
    const bool whole = IdleThenRoll(sender, taken, Minus(Threads(), before), senderThreads, seconds,
                                    "NoteListener's hit");
    listener.setListening(false);
    ReportPortCheck(rig.midiModule, sender);
    return whole;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QString only = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const QStringList modes{QStringLiteral("receiver"), QStringLiteral("midiinput"), QStringLiteral("listener")};
    if (!only.isEmpty() && !modes.contains(only)) {
        std::fprintf(stderr, "usage: %s [receiver|midiinput|listener]\n", argv[0]);
        return 2;
    }
    const int seconds = qEnvironmentVariableIsSet("VELKARO_ROLL_SECONDS")
        ? std::max(1, qEnvironmentVariableIntValue("VELKARO_ROLL_SECONDS"))
        : 10;

    testsupport::OwnJackServer server(
        QStringLiteral("velkaro-jackinputbench-%1").arg(QCoreApplication::applicationPid()));
    if (!server.up()) {
        std::fprintf(stderr, "jackd could not be started\n");
        return 1;
    }
    midi::MidiModule module;
    // Loaded, and one client opened and closed, before threads are counted:
    // what stays of libjack's first client is no one's in particular.
    if (module.backend())
        module.backend()->connect(midi::Api::Jack, midi::Direction::In, "velkaro-warmup")->portNames();
    const std::set<int> before = Threads();
    StampedSender sender("InputBench");
    if (!sender.ok()) {
        std::fprintf(stderr, "the sender's JACK client did not open\n");
        return 1;
    }
    const std::set<int> senderThreads = Minus(Threads(), before);
    std::printf("JACK: %d frames a cycle at %d Hz (a cycle is %.2f ms); %d s idle, then %d notes in %d s\n",
                sender.period(), sender.rate(), 1000.0 * sender.period() / sender.rate(), seconds,
                seconds * kNotesPerSecond, seconds);
    bool whole = true;
    if (only.isEmpty() || only == QLatin1String("receiver"))
        whole = RunReceiver(module, sender, senderThreads, seconds) && whole;
    if (only.isEmpty() || only == QLatin1String("midiinput"))
        whole = RunMidiInput(module, sender, senderThreads, seconds) && whole;
    if (only.isEmpty() || only == QLatin1String("listener"))
        whole = RunListener(sender, senderThreads, seconds) && whole;
    return whole ? 0 : 1;
}
