#pragma once

// lib
#include "ui/widgets/refreshinglist.h"

// Qt
#include <QStringList>

namespace midi {
class PortChoice;
} // namespace midi

namespace ui {

// A list of MIDI ports to choose from: the ports of a midi::PortChoice, read
// again each time the list opens, never before, so nothing of MIDI runs while
// the window starts; until then it shows only the port remembered from the
// last run. A row the user picks comes out as QComboBox::activated, for the
// window to hand on.
class PortList : public RefreshingList
{
    Q_OBJECT

public:
    explicit PortList(midi::PortChoice &choice, QWidget *parent = nullptr);

    // Fills the list with the names read, the chosen row current; "No MIDI
    // ports", greyed, when there are none.
    void showPorts(const QStringList &names, int chosen, const QString &chosenName);

private:
    void showChoice();

    midi::PortChoice &m_choice;
};

} // namespace ui
