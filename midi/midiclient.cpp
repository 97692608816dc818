/*
 * Wraps a backend connection for the program's use: ports are shown and looked up by display name,
 * and RtMidi's error texts are cut to a short upper-case reason. ListPorts and PortListed each
 * open short-lived clients of their own, one per system asked, while Abandon keeps stopped clients
 * alive for good.
 */
#include "midi/midiclient.h"

// lib
#include "midi/midibackend.h"
#include "midi/midiconnection.h"

namespace midi {

namespace {

// RtMidi's texts start with where they came from ("MidiInJack::openPort: ");
// the status line only needs the reason.
QString Reason(const std::string &text)
{
    QString reason = QString::fromStdString(text);
    // The last ": " is taken, so "MidiInJack::openPort: JACK server not running." becomes "JACK
    // SERVER NOT RUNNING".
    const qsizetype colon = reason.lastIndexOf(QLatin1String(": "));
    if (colon >= 0)
        reason = reason.mid(colon + 2);
    reason = reason.trimmed();
    // Strips any run of trailing punctuation, so "failed?!" ends as "FAILED".
    while (reason.endsWith(QLatin1Char('.')) || reason.endsWith(QLatin1Char('!')) || reason.endsWith(QLatin1Char('?')))
        reason.chop(1);
    return reason.toUpper();
}

} // namespace

// Every method below dereferences m_connection unchecked, relying on connect() always returning an
// object.
MidiClient::MidiClient(MidiBackend &backend, Api api, Direction direction)
    : m_api(api)
    , m_connection(backend.connect(api, direction, kClientName))
{
}

MidiClient::~MidiClient() = default;

bool MidiClient::ok() const
{
    return m_connection->ok();
}

bool MidiClient::reachable() const
{
    return m_connection->reachable();
}

QList<QString> MidiClient::names()
{
    QList<QString> names;
    for (const std::string &name : m_connection->portNames()) {
        // A port that went away between count and name comes back empty.
        if (!name.empty())
            names.append(PortDisplayName(m_api, name));
    }
    return names;
}

int MidiClient::find(const QString &name)
{
    const std::vector<std::string> names = m_connection->portNames();
    // i counts every name, empty ones too, so the index returned matches the system's own port
    // index for openPort().
    for (std::size_t i = 0; i < names.size(); ++i)
        if (!names[i].empty() && PortDisplayName(m_api, names[i]) == name)
            return static_cast<int>(i);
    return -1;
}

QString MidiClient::error() const
{
    const std::string &error = m_connection->error();
    return error.empty() ? QString() : Reason(error);
}

void MidiClient::clearError()
{
    m_connection->clearError();
}

void Abandon(std::unique_ptr<MidiClient> client)
{
    // Allocated and never deleted, so the kept clients' destructors never run, not even at exit.
    static auto *const abandoned = new std::vector<std::unique_ptr<MidiClient>>;
    abandoned->push_back(std::move(client));
}

QList<Port> ListPorts(MidiBackend &backend, Direction direction)
{
    QList<Port> ports;
    for (const Api api : {Api::Alsa, Api::Jack}) {
        MidiClient client(backend, api, direction);
        for (const QString &name : client.names())
            if (!IsOwnPort(name))
                ports.append(Port{api, name});
    }
    return ports;
}

bool PortListed(MidiBackend &backend, const Port &port, Direction direction, bool *systemGone)
{
    MidiClient client(backend, port.api, direction);
    const bool listed = client.find(port.name) >= 0;
    // Set only when the port is missing and the system itself is unreachable.
    if (systemGone)
        *systemGone = !listed && !client.reachable();
    return listed;
}

} // namespace midi
