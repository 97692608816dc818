// Receives the dump from an instrument and sends it back, cycle after cycle,
// through the editor's own objects (no window) against a dummy-driver JACK
// server of its own, and reports this process's private memory (RssAnon: the
// JACK server's shared memory that every client maps is the server's), the
// heap in use (mallinfo2), open file descriptors and threads. Fails when any
// of them grew past its limit between the start (after the warm-up) and the
// end, or when cycles fail time after time; a cycle that lost a message is
// reported and done again.
//   velkaro_soak [CYCLES]      (default 1000; scripts/soak)

// lib
#include "editor/editor.h"
#include "editor/filepanel.h"
#include "midi/midimodule.h"
#include "tests/support/fixturedump.h"
#include "tests/support/jackinstrument.h"
#include "tests/support/ownjackserver.h"
#include "tests/support/temporarysettings.h"
#include "tests/support/transferrig.h"
#include "transfer/miditransfer.h"

// Qt
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

// Std
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <malloc.h>
#include <string>

namespace {

// The first cycles load the MIDI module and fill the caches of libjack and
// the allocator's per-thread arenas: paid once, not growth.
constexpr int kWarmUpCycles = 10;
constexpr int kReportEvery = 100;
constexpr int kWaitMs = 10'000;
// Lets closing clients' threads end before figures are taken.
constexpr int kSettleMs = 500;
// JACK drops the MIDI of a client that misses its cycle, which a non-realtime
// server on a busy machine does now and then: such a cycle is reported and
// done again. Failing time after time is no such chance.
constexpr int kMostFailuresInARow = 3;

// What may grow over the run. The allocator keeps some pages it was given
// back (and the stacks of ended threads) as it sees fit, so private memory
// creeps by a few kilobytes a hundred cycles with nothing leaked; the heap in
// use says what the program holds. Descriptors and threads must come back
// exactly.
constexpr long kMostRssAnonGrowthKb = 512;
constexpr long kMostHeapGrowthKb = 64;
constexpr int kMostFdGrowth = 0;
constexpr int kMostThreadGrowth = 0;

struct Figures
{
    long rssAnonKb = -1;
    long heapKb = -1;
    int fds = 0;
    int threads = -1;
};

long StatusField(const std::string &text, const char *name)
{
    const std::string key = std::string(name) + ':';
    const std::size_t at = text.find(key);
    return at == std::string::npos ? -1 : std::strtol(text.c_str() + at + key.size(), nullptr, 10);
}

Figures Measure()
{
    std::ifstream in("/proc/self/status");
    const std::string status((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Figures f;
    f.rssAnonKb = StatusField(status, "RssAnon");
    f.threads = static_cast<int>(StatusField(status, "Threads"));
    const struct mallinfo2 heap = mallinfo2();
    f.heapKb = static_cast<long>((heap.uordblks + heap.hblkhd) / 1024);
    // The listing's own descriptor is counted every time alike.
    for ([[maybe_unused]] const auto &entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++f.fds;
    return f;
}

void Report(const char *when, int cycle, const Figures &f)
{
    std::printf("%-8s %6d %12ld %10ld %6d %8d\n", when, cycle, f.rssAnonKb, f.heapKb, f.fds, f.threads);
    std::fflush(stdout);
}

// Runs the event loop until done() holds or the time is up.
bool WaitFor(const std::function<bool()> &done, int timeoutMs)
{
    if (done())
        return true;
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    poll.start(2);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    return done();
}

void Settle()
{
    WaitFor([] { return false; }, kSettleMs);
}

// One receive and one send; an empty text, or what went wrong.
QString Cycle(testsupport::TransferRig &e, testsupport::JackInstrument &instrument, const QString &folder)
{
    const std::string dump = testsupport::FixtureDumpBytes();
    if (!instrument.waitUntilUnheard())
        return QStringLiteral("the last cycle's input never closed");
    e.transfer.receiveOrCancel();
    if (!e.transfer.receiving())
        return e.editor.messages().status();
    if (!instrument.waitUntilListenedTo())
        return QStringLiteral("the editor's input was never connected");
    instrument.play(testsupport::Messages({dump}));
    if (!WaitFor([&] { return !e.transfer.receiving(); }, kWaitMs))
        return QStringLiteral("no dump received: ") + e.editor.messages().status();
    if (e.editor.dumpText() != testsupport::FixtureDump())
        return QStringLiteral("received wrong: ") + e.editor.messages().status();
    // Received is kept as its backup, which the name box then names; a backup
    // that failed leaves no such file. A folder of a thousand backups would
    // grow the file list, which is no leak.
    if (!QFile::remove(QDir(folder).filePath(e.editor.nameBoxText())))
        return QStringLiteral("no backup file ") + e.editor.nameBoxText() + QStringLiteral(": ")
            + e.editor.messages().status();

    // Sent is what the instrument got, not what the line says.
    e.transfer.send();
    if (!WaitFor([&] { return !e.transfer.sending(); }, kWaitMs))
        return QStringLiteral("not sent: ") + e.editor.messages().status();
    std::string received;
    WaitFor(
        [&] {
            received += instrument.takeReceived();
            return received.size() >= dump.size();
        },
        kWaitMs);
    if (received != dump)
        return QStringLiteral("the instrument got %1 bytes, not the dump: ").arg(received.size())
            + e.editor.messages().status();
    return {};
}

// Back to where a cycle starts, after one failed half-way.
void Recover(testsupport::TransferRig &e, testsupport::JackInstrument &instrument)
{
    e.transfer.cancelReceive();
    WaitFor([&] { return !e.transfer.sending(); }, kWaitMs);
    Settle();
    instrument.takeReceived();
    for (const QString &name : QDir(e.panel.shownFolder()).entryList({QStringLiteral("*.syx")}, QDir::Files))
        QFile::remove(QDir(e.panel.shownFolder()).filePath(name));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int cycles = argc > 1 ? std::atoi(argv[1]) : 1000;
    if (cycles < 1) {
        std::fprintf(stderr, "usage: %s [CYCLES]\n", argv[0]);
        return 2;
    }
    testsupport::UseTemporarySettings();
    qputenv("JACK_NO_AUDIO_RESERVATION", "1");
    testsupport::OwnJackServer server(QStringLiteral("velkaro-soak-%1").arg(QCoreApplication::applicationPid()));
    if (!server.up()) {
        std::fprintf(stderr, "the JACK server did not start\n");
        return 1;
    }
    QTemporaryDir folder;
    testsupport::JackInstrument instrument;
    testsupport::TransferRig e(folder.path());
    if (!folder.isValid() || !instrument.ok() || !e.chooseInput(instrument.outName())
        || !e.chooseOutput(instrument.inName())) {
        std::fprintf(stderr, "no instrument ports to choose\n");
        return 1;
    }

    std::printf("%-8s %6s %12s %10s %6s %8s\n", "", "cycle", "RssAnon KB", "heap KB", "fds", "threads");
    Report("before", 0, Measure());
    Figures start;
    Figures end;
    int failed = 0;
    int failedInARow = 0;
    for (int cycle = 1; cycle <= kWarmUpCycles + cycles;) {
        const QString problem = Cycle(e, instrument, folder.path());
        if (!problem.isEmpty()) {
            std::printf("cycle %d failed, done again: %s\n", cycle, qPrintable(problem));
            if (++failedInARow == kMostFailuresInARow)
                return 1;
            ++failed;
            Recover(e, instrument);
            continue;
        }
        failedInARow = 0;
        const int counted = cycle++ - kWarmUpCycles;
        if (counted == 0 || counted == cycles || (counted > 0 && counted % kReportEvery == 0)) {
            Settle();
            end = Measure();
            if (counted == 0)
                start = end;
            Report(counted == 0 ? "start" : counted == cycles ? "end" : "", counted, end);
        }
    }

    const long rss = end.rssAnonKb - start.rssAnonKb;
    const long heap = end.heapKb - start.heapKb;
    const int fds = end.fds - start.fds;
    const int threads = end.threads - start.threads;
    std::printf("growth over %d cycles: RssAnon %+ld KB (at most %+ld), heap %+ld KB (at most %+ld), fds %+d (at "
                "most %+d), threads %+d (at most %+d)\n",
                cycles, rss, kMostRssAnonGrowthKb, heap, kMostHeapGrowthKb, fds, kMostFdGrowth, threads,
                kMostThreadGrowth);
    std::printf("cycles done again after a lost message: %d\n", failed);
    const bool ok = rss <= kMostRssAnonGrowthKb && heap <= kMostHeapGrowthKb && fds <= kMostFdGrowth
        && threads <= kMostThreadGrowth;
    std::printf("%s\n", ok ? "ok" : "GREW");
    return ok ? 0 : 1;
}
