#pragma once

// Qt
#include <QList>
#include <QWidget>

class QComboBox;
class QPushButton;

namespace transfer {
class MidiTransfer;
}

namespace play {
class KitPlay;
}

namespace ui {

class PlayRow;
class RefreshingList;

// The MIDI strip along the bottom of the main window: the input port list,
// Receive, the output port list, Send. It shows the transfer's state and
// hands every event to it. The lists are read again each time they open,
// never before, so nothing of MIDI runs while the window starts.
class MidiStrip : public QWidget
{
    Q_OBJECT

public:
    MidiStrip(transfer::MidiTransfer &transfer, play::KitPlay &kit, QWidget *parent = nullptr);

    // The strip's controls in Tab order.
    QList<QWidget *> keyboardOrder() const;

    // Fills a port list with the names read, the chosen row current; "No
    // MIDI ports", greyed, when there are none.
    static void showPorts(QComboBox *list, const QStringList &names, int chosen, const QString &chosenName);

private:
    RefreshingList *makePortList(const QString &name, const QString &caption, const QString &captionName);
    void showInputs();
    void showOutputs();

    transfer::MidiTransfer &m_transfer;
    RefreshingList *m_inputs = nullptr;
    QPushButton *m_receive = nullptr;
    RefreshingList *m_outputs = nullptr;
    QPushButton *m_send = nullptr;
    PlayRow *m_playRow = nullptr;
};

} // namespace ui
