#include "midi/midiports.h"

// lib
#include <RtMidi.h>

// Qt
#include <QRegularExpression>

namespace midi {

const char *const kClientName = "Velkaro";

namespace {

RtMidi::Api ToRtMidi(Api api)
{
    return api == Api::Jack ? RtMidi::UNIX_JACK : RtMidi::LINUX_ALSA;
}

// RtMidi's texts start with where they came from ("MidiInJack::openPort: ");
// the status line only needs the reason.
QString Reason(const std::string &text)
{
    QString reason = QString::fromStdString(text);
    const qsizetype colon = reason.lastIndexOf(QLatin1String(": "));
    if (colon >= 0)
        reason = reason.mid(colon + 2);
    reason = reason.trimmed();
    while (reason.endsWith(QLatin1Char('.')) || reason.endsWith(QLatin1Char('!')) || reason.endsWith(QLatin1Char('?')))
        reason.chop(1);
    return reason.toUpper();
}

} // namespace

QString ApiName(Api api)
{
    return api == Api::Jack ? QStringLiteral("JACK") : QStringLiteral("ALSA");
}

bool ApiFromName(const QString &text, Api &api)
{
    if (text == QLatin1String("ALSA"))
        api = Api::Alsa;
    else if (text == QLatin1String("JACK"))
        api = Api::Jack;
    else
        return false;
    return true;
}

QString PortDisplayName(Api api, const std::string &rtmidiName)
{
    QString name = QString::fromStdString(rtmidiName);
    if (api == Api::Alsa) {
        static const QRegularExpression numbers(QStringLiteral("\\s+\\d+:\\d+$"));
        name.remove(numbers);
    }
    return name;
}

bool IsOwnPort(const QString &name)
{
    const QString client = name.section(QLatin1Char(':'), 0, 0);
    const QString own = QLatin1String(kClientName);
    if (client == own)
        return true;
    // JACK makes a taken client name unique with "-01", "-02", ...
    static const QRegularExpression numbered(QStringLiteral("^-\\d+$"));
    return client.startsWith(own) && numbered.match(client.mid(own.size())).hasMatch();
}

std::size_t MaxMessageBytes(Api)
{
    return 16379;
}

QList<Port> ListPorts(Direction direction)
{
    QList<Port> ports;
    for (const Api api : {Api::Alsa, Api::Jack}) {
        Client client(api, direction);
        for (const QString &name : client.names())
            if (!IsOwnPort(name))
                ports.append(Port{api, name});
    }
    return ports;
}

bool PortListed(const Port &port, Direction direction, bool *systemGone)
{
    Client client(port.api, direction);
    const bool listed = client.find(port.name) >= 0;
    if (systemGone)
        *systemGone = !listed && !client.reachable();
    return listed;
}

Client::Client(Api api, Direction direction)
    : m_api(api)
{
    // Each system on its own: RtMidi's default constructor tries ALSA only
    // and throws where there is no sequencer, JACK never being asked.
    try {
        // RtMidi's JACK output makes new ring buffers at each try to reach
        // the server and loses the last ones: with no server it would leak
        // 16 KiB each time the list opened. An input, which has none, asks
        // first.
        if (api == Api::Jack && direction == Direction::Out) {
            Client probe(api, Direction::In);
            if (!probe.reachable()) {
                m_unreachable = true;
                m_error = probe.error();
                return;
            }
        }
        if (direction == Direction::In)
            m_in = std::make_unique<RtMidiIn>(ToRtMidi(api), kClientName);
        else
            m_out = std::make_unique<RtMidiOut>(ToRtMidi(api), kClientName);
        any()->setErrorCallback(
            [](RtMidiError::Type type, const std::string &text, void *self) {
                recordError(static_cast<int>(type), text, self);
            },
            this);
        // The constructor already tried to reach the system, before the
        // callback was there to hear the answer; a JACK input tries again
        // when asked for its ports, and that answer is heard.
        if (api == Api::Jack && m_in)
            m_in->getPortCount();
    } catch (const RtMidiError &error) {
        m_in.reset();
        m_out.reset();
        m_error = Reason(error.getMessage());
    }
}

Client::~Client() = default;

RtMidi *Client::any() const
{
    return m_in ? static_cast<RtMidi *>(m_in.get()) : static_cast<RtMidi *>(m_out.get());
}

QList<QString> Client::names()
{
    QList<QString> names;
    RtMidi *midi = any();
    if (!midi)
        return names;
    const unsigned int count = midi->getPortCount();
    for (unsigned int i = 0; i < count; ++i) {
        const std::string name = midi->getPortName(i);
        // A port that went away between count and name comes back empty.
        if (!name.empty())
            names.append(PortDisplayName(m_api, name));
    }
    return names;
}

int Client::find(const QString &name)
{
    RtMidi *midi = any();
    if (!midi)
        return -1;
    const unsigned int count = midi->getPortCount();
    for (unsigned int i = 0; i < count; ++i)
        if (PortDisplayName(m_api, midi->getPortName(i)) == name)
            return static_cast<int>(i);
    return -1;
}

void Client::recordError(int type, const std::string &text, void *self)
{
    auto *client = static_cast<Client *>(self);
    // "MidiInJack::initialize: JACK server not running?", each time a JACK
    // client tries to connect.
    if (text.find("not running") != std::string::npos)
        client->m_unreachable = true;
    // Other warnings (an empty list, say) are answered by the caller's own checks.
    const auto kind = static_cast<RtMidiError::Type>(type);
    if (kind == RtMidiError::WARNING || kind == RtMidiError::DEBUG_WARNING)
        return;
    client->m_error = Reason(text);
}

} // namespace midi
