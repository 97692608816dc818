#include "midi/midiclient.h"

// lib
#include <RtMidi.h>

namespace midi {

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

MidiClient::MidiClient(Api api, Direction direction)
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
            MidiClient probe(api, Direction::In);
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

MidiClient::~MidiClient() = default;

RtMidi *MidiClient::any() const
{
    return m_in ? static_cast<RtMidi *>(m_in.get()) : static_cast<RtMidi *>(m_out.get());
}

QList<QString> MidiClient::names()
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

int MidiClient::find(const QString &name)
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

void MidiClient::recordError(int type, const std::string &text, void *self)
{
    auto *client = static_cast<MidiClient *>(self);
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
