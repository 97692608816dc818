#include "midi/rtmidi/rtmidiconnection.h"

// lib
#include "midi/miditime.h"
#include "midi/rtmidi/jackprobe.h"
#include <RtMidi.h>

namespace midi {

namespace {

RtMidi::Api ToRtMidi(Api api)
{
    return api == Api::Jack ? RtMidi::UNIX_JACK : RtMidi::LINUX_ALSA;
}

} // namespace

RtMidiConnection::RtMidiConnection(Api api, Direction direction, const std::string &clientName)
    : m_api(api)
    , m_clientName(clientName)
{
    // Each system on its own: RtMidi's default constructor tries ALSA only
    // and throws where there is no sequencer, JACK never being asked.
    try {
        // RtMidi's JACK output makes new ring buffers at each try to reach
        // the server and loses the last ones: with no server it would leak
        // 16 KiB each time the list opened. An input, which has none, asks
        // first.
        if (api == Api::Jack && direction == Direction::Out) {
            RtMidiConnection probe(api, Direction::In, clientName);
            if (!probe.reachable()) {
                m_unreachable = true;
                m_error = probe.error();
                return;
            }
        }
        if (direction == Direction::In)
            m_in = std::make_unique<RtMidiIn>(ToRtMidi(api), clientName);
        else
            m_out = std::make_unique<RtMidiOut>(ToRtMidi(api), clientName);
        any()->setErrorCallback([](RtMidiError::Type type, const std::string &text,
                                   void *self) { recordError(static_cast<int>(type), text, self); },
                                this);
        // The constructor already tried to reach the system, before the
        // callback was there to hear the answer; a JACK input tries again
        // when asked for its ports, and that answer is heard.
        if (api == Api::Jack && m_in)
            m_in->getPortCount();
    } catch (const RtMidiError &error) {
        m_in.reset();
        m_out.reset();
        m_error = error.getMessage();
    }
}

RtMidiConnection::~RtMidiConnection() = default;

RtMidi *RtMidiConnection::any() const
{
    return m_in ? static_cast<RtMidi *>(m_in.get()) : static_cast<RtMidi *>(m_out.get());
}

std::vector<std::string> RtMidiConnection::portNames()
{
    std::vector<std::string> names;
    RtMidi *midi = any();
    if (!midi)
        return names;
    const unsigned int count = midi->getPortCount();
    names.reserve(count);
    for (unsigned int i = 0; i < count; ++i)
        names.push_back(midi->getPortName(i));
    return names;
}

void RtMidiConnection::listen(Receiver receiver, void *context)
{
    if (!m_in)
        return;
    m_receiver = receiver;
    m_context = context;
    m_in->setCallback(&RtMidiConnection::onMessage, this);
    // SysEx, clock and active sensing are dropped unless asked for; the
    // receiver filters clock and sensing itself, so one SysEx interrupted by
    // them still arrives whole.
    m_in->ignoreTypes(false, false, false);
}

bool RtMidiConnection::openPort(unsigned int index, const std::string &portName)
{
    RtMidi *midi = any();
    if (!midi)
        return false;
    const std::string destination = m_out && m_api == Api::Jack ? midi->getPortName(index) : std::string();
    midi->openPort(index, portName);
    if (!m_error.empty() || !midi->isPortOpen())
        return false;
    if (!destination.empty()) {
        m_probe = std::make_unique<JackProbe>(m_clientName);
        // Without a probe the messages go out unwatched, as RtMidi has it.
        if (!m_probe->connectedAndListening(destination, m_clientName, portName))
            m_probe.reset();
    }
    return true;
}

void RtMidiConnection::closePort()
{
    // RtMidi's JACK output hands a message to its process callback through a
    // ring buffer, and its closePort() waits for the next callback to report
    // the buffer drained. A callback already under way when the message was
    // written reports that without having taken it, and the port goes with
    // the message still in the buffer: on a loaded machine about one send in
    // twenty was lost so, with Send saying "SENT". The port closes once the
    // message has been heard on it, and so by every destination; a message
    // not heard in a second (JACK's cycles held up that long) is an error.
    if (m_probe && m_sent && !m_probe->waitUntilHeard(m_heardBeforeSend))
        m_error = "RtMidiConnection::closePort: the message was not seen leaving within a second";
    m_sent = false;
    if (RtMidi *midi = any())
        midi->closePort();
    m_probe.reset();
}

bool RtMidiConnection::send(const std::string &bytes)
{
    if (!m_out)
        return false;
    if (m_probe) {
        m_heardBeforeSend = m_probe->heard();
        m_sent = true;
    }
    m_out->sendMessage(reinterpret_cast<const unsigned char *>(bytes.data()), bytes.size());
    return m_error.empty();
}

void RtMidiConnection::onMessage(double, std::vector<unsigned char> *message, void *self)
{
    auto *connection = static_cast<RtMidiConnection *>(self);
    // RtMidi's ALSA thread calls here as the sequencer wakes it, so the time
    // of the call is the message's; its delta time carries no more.
    if (message && connection->m_receiver)
        connection->m_receiver(message->data(), message->size(), NowMicros(), connection->m_context);
}

void RtMidiConnection::recordError(int type, const std::string &text, void *self)
{
    auto *connection = static_cast<RtMidiConnection *>(self);
    // "MidiInJack::initialize: JACK server not running?", each time a JACK
    // client tries to connect.
    if (text.find("not running") != std::string::npos)
        connection->m_unreachable = true;
    // Other warnings (an empty list, say) are answered by the caller's own checks.
    const auto kind = static_cast<RtMidiError::Type>(type);
    if (kind == RtMidiError::WARNING || kind == RtMidiError::DEBUG_WARNING)
        return;
    connection->m_error = text;
}

} // namespace midi
