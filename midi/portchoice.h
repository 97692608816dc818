#pragma once

// lib
#include "midi/midiapi.h"
#include "midi/midiports.h"

// Qt
#include <QList>
#include <QObject>
#include <QString>

// Std
#include <optional>

namespace midi {

class MidiModule;

// The ports of one direction and the one chosen among them, remembered by
// name and system in the settings, so the choice survives a restart and a
// port unplugged meanwhile. Each choice of a port in the program (MIDI in,
// MIDI out, Play to) is one of these, built once and handed to everyone who
// uses it (PortChoices). Nothing of MIDI is touched, not even loaded, until
// the list is read.
class PortChoice : public QObject
{
    Q_OBJECT

public:
    // key: where the settings keep the port, as "<key>Api" and "<key>Port"
    // ("midi/input" gives midi/inputApi and midi/inputPort); read at once.
    PortChoice(MidiModule &midi, Direction direction, const QString &key, QObject *parent = nullptr);

    // The ports last read, in list order.
    const QList<Port> &ports() const { return m_ports; }
    // Reads the ports of both systems again; none when the MIDI module
    // cannot be loaded.
    void readPorts();

    // The chosen port, also while it is not listed.
    const std::optional<Port> &chosen() const { return m_chosen; }
    // Its name; empty when none is chosen.
    QString chosenName() const;
    // Its row in the list last read, or -1 (none chosen, or not among the
    // ports last read).
    int chosenRow() const;
    // The user's choice of a row in the list last read; remembered at once.
    // A row outside the list changes nothing.
    void choose(int row);

signals:
    void portsChanged();
    void portChosen();

private:
    MidiModule &m_midi;
    Direction m_direction;
    QString m_key;
    QList<Port> m_ports;
    std::optional<Port> m_chosen;
};

// The program's choices of a port, one for each thing it does with MIDI,
// built together so each keeps its own key in the settings.
struct PortChoices
{
    explicit PortChoices(MidiModule &midi);

    PortChoice midiIn;  // Receive and Listen
    PortChoice midiOut; // Send
    PortChoice playTo;  // the notes chosen on the pads
};

} // namespace midi
