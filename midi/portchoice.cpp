/*
 * Keeps, for one direction, the port list last read and the chosen port. The chosen port is read
 * from the settings when the object is built and written back on each choice. The MIDI module is
 * first asked for in readPorts, which leaves the list empty when the module cannot be loaded.
 */
#include "midi/portchoice.h"

// lib
#include "files/settingsfile.h"
#include "midi/midiclient.h"
#include "midi/midimodule.h"

// Qt
#include <QMap>

namespace midi {

namespace {

QString ApiKey(const QString &key)
{
    return key + QStringLiteral("Api");
}

QString PortKey(const QString &key)
{
    return key + QStringLiteral("Port");
}

std::optional<Port> Recall(const QString &key)
{
    const QMap<QString, QString> remembered = files::SettingsFile().values();
    Port port;
    port.name = remembered.value(PortKey(key));
    // A choice counts only when a name is stored and the stored system name is ALSA or JACK;
    // anything else means no port is chosen.
    if (port.name.isEmpty() || !ApiFromName(remembered.value(ApiKey(key)), port.api))
        return std::nullopt;
    return port;
}

} // namespace

PortChoice::PortChoice(MidiModule &midi, Direction direction, const QString &key, QObject *parent)
    : QObject(parent)
    , m_midi(midi)
    , m_direction(direction)
    , m_key(key)
    , m_chosen(Recall(key))
{
}

void PortChoice::readPorts()
{
    MidiBackend *backend = m_midi.backend();
    m_ports = backend ? ListPorts(*backend, m_direction) : QList<Port>();
    emit portsChanged();
}

QString PortChoice::chosenName() const
{
    return m_chosen ? m_chosen->name : QString();
}

int PortChoice::chosenRow() const
{
    // Ports compare by both api and name, so a port with the same name under the other system does
    // not count as this row.
    return m_chosen ? static_cast<int>(m_ports.indexOf(*m_chosen)) : -1;
}

void PortChoice::choose(int row)
{
    if (row < 0 || row >= m_ports.size())
        return;
    // Row 2 of a three-port list picks the third port; -1 or 3 were already turned away above, and
    // nothing is written.
    m_chosen = m_ports[row];
    // Both values in one write: a port is never remembered under another system.
    files::SettingsFile().setValues({{ApiKey(m_key), ApiName(m_chosen->api)}, {PortKey(m_key), m_chosen->name}});
    emit portChosen();
}

// Users' settings files keep their ports under these keys.
PortChoices::PortChoices(MidiModule &midi)
    : midiIn(midi, Direction::In, QStringLiteral("midi/input"))
    , midiOut(midi, Direction::Out, QStringLiteral("midi/output"))
    , playTo(midi, Direction::Out, QStringLiteral("midi/play"))
{
}

} // namespace midi
