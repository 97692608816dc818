#pragma once

// Qt
#include <QList>
#include <QWidget>

class QPushButton;

namespace midi {
class PortChoice;
} // namespace midi

namespace play {
class NoteLearner;
class NoteListener;
class NotePlayer;
} // namespace play

namespace ui {

class PortList;
class RefreshingList;

// The MIDI strip's second row, for playing the kit: Listen, which lights
// and names each pad struck on the input chosen above, and the port and
// channel that the note chosen on a pad is played to. It shows the
// listener's and the player's state and hands every event to them; the port
// list is read each time it opens, never before.
class PlayRow : public QWidget
{
    Q_OBJECT

public:
    // playTo: the player's port, chosen in the row's list.
    PlayRow(play::NoteListener &listener, play::NotePlayer &player, midi::PortChoice &playTo,
            play::NoteLearner &learner, QWidget *parent = nullptr);

    // The row's controls in Tab order.
    QList<QWidget *> keyboardOrder() const;

signals:
    // Hit log was pressed.
    void hitsAsked();

private:
    play::NoteListener &m_listener;
    play::NotePlayer &m_player;
    QPushButton *m_listen = nullptr;
    PortList *m_ports = nullptr;
    RefreshingList *m_channel = nullptr;
    QPushButton *m_hitLog = nullptr;
    QPushButton *m_learn = nullptr;
};

} // namespace ui
