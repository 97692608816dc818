#pragma once

// Qt
#include <QList>
#include <QWidget>

class QPushButton;

namespace midi {
class PortChoice;
struct PortChoices;
} // namespace midi

namespace transfer {
class MidiTransfer;
}

namespace play {
class KitPlay;
}

namespace ui {

class PlayRow;
class PortList;

// The MIDI strip along the bottom of the main window: the input port list,
// Receive, the output port list, Send. It shows the transfer's state and
// hands every event to it. The lists are read again each time they open,
// never before, so nothing of MIDI runs while the window starts.
class MidiStrip : public QWidget
{
    Q_OBJECT

public:
    MidiStrip(transfer::MidiTransfer &transfer, midi::PortChoices &ports, play::KitPlay &kit,
              QWidget *parent = nullptr);

    // The strip's controls in Tab order.
    QList<QWidget *> keyboardOrder() const;

signals:
    // The play row's Hit log was pressed.
    void hitsAsked();

private:
    PortList *makePortList(midi::PortChoice &choice, const QString &name, const QString &caption,
                           const QString &captionName);

    transfer::MidiTransfer &m_transfer;
    PortList *m_inputs = nullptr;
    QPushButton *m_receive = nullptr;
    PortList *m_outputs = nullptr;
    QPushButton *m_send = nullptr;
    PlayRow *m_playRow = nullptr;
};

} // namespace ui
