/*
 * Keeps one output client open between sends. open first lets go of any earlier port and keeps the
 * new client only once its port opened, so a failed open leaves the output closed; close waits in
 * closePort before dropping the client, while letGo drops it at once.
 */
#include "midi/midioutput.h"

// lib
#include "midi/midiclient.h"
#include "midi/midiconnection.h"

namespace midi {

MidiOutput::MidiOutput() = default;

MidiOutput::~MidiOutput()
{
    close();
}

QString MidiOutput::open(MidiBackend &backend, const Port &port)
{
    close();
    auto client = std::make_unique<MidiClient>(backend, port.api, Direction::Out);
    if (!client->ok())
        return client->error().isEmpty() ? QStringLiteral("NO MIDI SYSTEM") : client->error();
    const int index = client->find(port.name);
    if (index < 0)
        return QStringLiteral("PORT NOT FOUND");
    // Cleared here so that an error left over from find is not taken as the reason openPort
    // failed.
    client->clearError();
    if (!client->connection().openPort(static_cast<unsigned int>(index), "play"))
        return client->error().isEmpty() ? QStringLiteral("PORT DID NOT OPEN") : client->error();
    m_client = std::move(client);
    m_port = port;
    return {};
}

void MidiOutput::close()
{
    if (!m_client)
        return;
    m_client->connection().closePort();
    m_client.reset();
}

bool MidiOutput::send(const std::string &bytes)
{
    if (!m_client)
        return false;
    // Cleared first, so error() after a refused send gives this send's reason and not an older
    // one.
    m_client->clearError();
    return m_client->connection().send(bytes);
}

QString MidiOutput::error() const
{
    return m_client ? m_client->error() : QString();
}

void MidiOutput::letGo(bool systemGone)
{
    if (!m_client)
        return;
    // closePort is not called here, so nothing waits for sent messages to leave; a client whose
    // system stopped goes to Abandon and is not destroyed here.
    if (systemGone)
        Abandon(std::move(m_client));
    else
        m_client.reset();
}

} // namespace midi
