#pragma once

// Qt
#include <QByteArray>
#include <QList>
#include <QString>

// Std
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class RtMidiIn;
class RtMidiOut;

namespace testsupport {

// Plays the Halvoro in MIDI tests: a JACK client with an output port
// "<client>:out" that the editor receives from, and one with an input port
// "<client>In:in" that records whatever the editor sends (each RtMidi object
// is a JACK client of its own, and client names are unique). The server is
// the one JACK_DEFAULT_SERVER names.
class JackInstrument
{
public:
    // An empty QByteArray among the messages to play pauses this long.
    static constexpr int kPauseMs = 2500;

    explicit JackInstrument(const std::string &client = "Halvoro");
    ~JackInstrument();

    bool ok() const { return m_out && m_in; }
    QString outName() const { return QString::fromStdString(m_client + ":out"); }
    QString inName() const { return QString::fromStdString(m_client + "In:in"); }

    // True once "<client>:out" is connected in the graph the server runs.
    // JACK makes a new connection take effect at a later cycle, later still
    // on a loaded machine where a late client holds the old graph; what is
    // played before that is lost. A person pressing the instrument's dump
    // button is never that quick; a test is. On PipeWire, libjack shows the
    // connection before the server runs it, so the link's own state is
    // asked of the server.
    bool waitUntilListenedTo(int timeoutMs = 10'000) const;
    // How many ports "<client>:out" is connected to now: each input the
    // editor has open on it is one.
    int listeners() const;
    // True once "<client>:out" is connected nowhere in that graph: an input
    // closed a moment ago still listens while its client closes, and the
    // check above would take it for the next one.
    bool waitUntilUnheard(int timeoutMs = 10'000) const;

    // Each message goes out as one JACK event, in order, paced so that
    // RtMidi's 16 KiB hand-over buffer never overflows.
    void play(const QList<QByteArray> &messages);

    // Every byte that reached "<client>In:in" so far.
    std::string received() const;
    // The same, forgotten here: a long run keeps no growing record.
    std::string takeReceived();

private:
    static void record(double deltaTime, std::vector<unsigned char> *message, void *self);
    bool waitUntilConnected(bool connected, int timeoutMs) const;

    std::string m_client;
    std::unique_ptr<RtMidiOut> m_out;
    std::unique_ptr<RtMidiIn> m_in;
    // How long play() waits for the server's cycles to take what it handed
    // to RtMidi.
    std::chrono::milliseconds m_drainPause{0};
    mutable std::mutex m_mutex;
    std::string m_received;
};

// True once the JACK port `port` ("client:out") is connected (wanted) or
// connected nowhere (not wanted) in the graph the server runs, as
// JackInstrument::waitUntilListenedTo and waitUntilUnheard say.
bool WaitUntilPortLinked(const QString &port, bool wanted, int timeoutMs = 10'000);

// Byte strings as messages to play.
QList<QByteArray> Messages(const std::vector<std::string> &messages);

} // namespace testsupport
