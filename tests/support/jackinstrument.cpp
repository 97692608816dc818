#include "tests/support/jackinstrument.h"

// lib
#include "tests/support/ownjackserver.h"
#include <RtMidi.h>
#include <jack/jack.h>

// Qt
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

// Std
#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>

namespace testsupport {

namespace {

// Bytes handed to RtMidi before waiting for JACK's next cycles to take them:
// well under its 16 KiB buffer, which counts 4 more bytes per message. The
// wait is three of the server's cycles, at least 60 ms: jackd's run 21 ms,
// the PipeWire server's of the tests 85 ms.
constexpr std::size_t kBytesBeforePause = 8 * 1024;
constexpr auto kLeastDrainPause = std::chrono::milliseconds(60);
constexpr int kDrainCycles = 3;

// On PipeWire: whether that port (a JACK name, "client:port") has links and
// the server runs every one of them. pipewire-jack's libjack shows a link to
// a client that owns neither end as soon as it is made, while the server
// still agrees the format and buffers with both ends; only the link's own
// state says when MIDI passes. pw-dump reads it from the server.
bool PipeWireLinksRun(const QString &port)
{
    QProcess dump;
    dump.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    dump.start(QStringLiteral("pw-dump"), QStringList());
    if (!dump.waitForFinished(5000) || dump.exitCode() != 0)
        return false;
    const QJsonArray objects = QJsonDocument::fromJson(dump.readAllStandardOutput()).array();
    QHash<int, QString> nodes;
    QHash<int, QString> ports;
    for (const QJsonValue &value : objects) {
        const QJsonObject object = value.toObject();
        const QJsonObject props =
            object.value(QLatin1String("info")).toObject().value(QLatin1String("props")).toObject();
        const QString type = object.value(QLatin1String("type")).toString();
        const int id = object.value(QLatin1String("id")).toInt();
        if (type.endsWith(QLatin1String(":Node")))
            nodes.insert(id, props.value(QLatin1String("node.name")).toString());
        else if (type.endsWith(QLatin1String(":Port")))
            ports.insert(id,
                         QString::number(props.value(QLatin1String("node.id")).toInt()) + QLatin1Char(':')
                             + props.value(QLatin1String("port.name")).toString());
    }
    int links = 0;
    for (const QJsonValue &value : objects) {
        const QJsonObject object = value.toObject();
        if (!object.value(QLatin1String("type")).toString().endsWith(QLatin1String(":Link")))
            continue;
        const QJsonObject info = object.value(QLatin1String("info")).toObject();
        const QString output = ports.value(info.value(QLatin1String("output-port-id")).toInt());
        const int node = output.section(QLatin1Char(':'), 0, 0).toInt();
        if (nodes.value(node) + QLatin1Char(':') + output.section(QLatin1Char(':'), 1) != port)
            continue;
        if (info.value(QLatin1String("state")).toString() != QLatin1String("active"))
            return false;
        ++links;
    }
    return links > 0;
}

} // namespace

JackInstrument::JackInstrument(const std::string &client)
    : m_client(client)
{
    try {
        m_out = std::make_unique<RtMidiOut>(RtMidi::UNIX_JACK, client);
        m_out->openVirtualPort("out");
        m_in = std::make_unique<RtMidiIn>(RtMidi::UNIX_JACK, client + "In");
        m_in->setCallback(&JackInstrument::record, this);
        m_in->ignoreTypes(false, false, false);
        m_in->openVirtualPort("in");
    } catch (const RtMidiError &) {
        m_out.reset();
        m_in.reset();
    }
    m_drainPause = kLeastDrainPause;
    if (jack_client_t *probe = jack_client_open((m_client + "Probe").c_str(), JackNoStartServer, nullptr)) {
        const auto cycles = std::chrono::milliseconds(1000LL * kDrainCycles * jack_get_buffer_size(probe)
                                                      / std::max<jack_nframes_t>(jack_get_sample_rate(probe), 1));
        m_drainPause = std::max(m_drainPause, cycles);
        jack_client_close(probe);
    }
}

JackInstrument::~JackInstrument() = default;

void JackInstrument::play(const QList<QByteArray> &messages)
{
    std::size_t written = 0;
    for (const QByteArray &message : messages) {
        if (message.isEmpty()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(kPauseMs));
            continue;
        }
        if (written + static_cast<std::size_t>(message.size()) + 4 > kBytesBeforePause) {
            std::this_thread::sleep_for(m_drainPause);
            written = 0;
        }
        m_out->sendMessage(reinterpret_cast<const unsigned char *>(message.constData()),
                           static_cast<std::size_t>(message.size()));
        written += static_cast<std::size_t>(message.size()) + 4;
    }
}

bool JackInstrument::waitUntilListenedTo(int timeoutMs) const
{
    return waitUntilConnected(true, timeoutMs);
}

bool JackInstrument::waitUntilUnheard(int timeoutMs) const
{
    return waitUntilConnected(false, timeoutMs);
}

bool JackInstrument::waitUntilConnected(bool wanted, int timeoutMs) const
{
    return WaitUntilPortLinked(outName(), wanted, timeoutMs);
}

bool WaitUntilPortLinked(const QString &port, bool wanted, int timeoutMs)
{
    // A client of its own, closed again at once: one left open would crash
    // libjack in tests that stop the server.
    const std::string client = port.section(QLatin1Char(':'), 0, 0).toStdString();
    jack_client_t *probe = jack_client_open((client + "Probe").c_str(), JackNoStartServer, nullptr);
    if (!probe)
        return false;
    const std::string name = port.toStdString();
    bool connected = !wanted;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // jack_port_connected reads the graph the server's cycles run, not the
    // one waiting to replace it.
    while (connected != wanted && std::chrono::steady_clock::now() < deadline) {
        const jack_port_t *found = jack_port_by_name(probe, name.c_str());
        connected = found && jack_port_connected(found) > 0;
        if (connected != wanted)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    jack_client_close(probe);
    if (connected != wanted)
        return false;
    if (!wanted || !OnPipeWire())
        return true;
    while (!PipeWireLinksRun(port)) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

int JackInstrument::listeners() const
{
    jack_client_t *probe = jack_client_open((m_client + "Probe").c_str(), JackNoStartServer, nullptr);
    if (!probe)
        return -1;
    const jack_port_t *port = jack_port_by_name(probe, outName().toStdString().c_str());
    const int count = port ? jack_port_connected(port) : -1;
    jack_client_close(probe);
    return count;
}

std::string JackInstrument::received() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_received;
}

std::string JackInstrument::takeReceived()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return std::exchange(m_received, std::string());
}

void JackInstrument::record(double, std::vector<unsigned char> *message, void *self)
{
    auto *instrument = static_cast<JackInstrument *>(self);
    const std::lock_guard<std::mutex> lock(instrument->m_mutex);
    instrument->m_received.append(message->begin(), message->end());
}

QList<QByteArray> Messages(const std::vector<std::string> &messages)
{
    QList<QByteArray> list;
    for (const std::string &message : messages)
        list.append(QByteArray(message.data(), static_cast<qsizetype>(message.size())));
    return list;
}

} // namespace testsupport
