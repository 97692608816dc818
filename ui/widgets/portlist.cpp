#include "ui/widgets/portlist.h"

// lib
#include "midi/portchoice.h"

// Qt
#include <QSignalBlocker>
#include <QStandardItemModel>

namespace ui {

namespace {

const QString kNoPorts = QStringLiteral("No MIDI ports");

} // namespace

PortList::PortList(midi::PortChoice &choice, QWidget *parent)
    : RefreshingList(parent)
    , m_choice(choice)
{
    connect(this, &RefreshingList::aboutToShowPopup, &m_choice, &midi::PortChoice::readPorts);
    connect(&m_choice, &midi::PortChoice::portsChanged, this, &PortList::showChoice);
    // Reading the ports now would reach for the MIDI systems at start.
    const QString remembered = m_choice.chosenName();
    if (!remembered.isEmpty())
        showPorts({remembered}, 0, remembered);
}

void PortList::showPorts(const QStringList &names, int chosen, const QString &chosenName)
{
    const QSignalBlocker quiet(this);
    clear();
    if (names.isEmpty()) {
        // A line that cannot be chosen, so the list says why it is empty.
        addItem(kNoPorts);
        if (auto *items = qobject_cast<QStandardItemModel *>(model()))
            items->item(0)->setEnabled(false);
        setCurrentIndex(0);
        setToolTip(kNoPorts);
        return;
    }
    addItems(names);
    for (int row = 0; row < names.size(); ++row)
        setItemData(row, names[row], Qt::ToolTipRole);
    // A remembered port that is not there now stays chosen and greyed.
    setPlaceholderText(chosenName);
    setCurrentIndex(chosen);
    setToolTip(QString());
}

void PortList::showChoice()
{
    QStringList names;
    for (const midi::Port &port : m_choice.ports())
        names.append(port.name);
    showPorts(names, m_choice.chosenRow(), m_choice.chosenName());
}

} // namespace ui
