#include "ui/mainwindow/midistrip.h"

// lib
#include "play/kitplay.h"
#include "transfer/miditransfer.h"
#include "ui/mainwindow/playrow.h"
#include "ui/shared/accessiblewords.h"
#include "ui/shared/geometry.h"
#include "ui/widgets/refreshinglist.h"

// Qt
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStandardItemModel>

namespace ui {

namespace {

const QString kNoPorts = QStringLiteral("No MIDI ports");

QStringList Names(const QList<midi::Port> &ports)
{
    QStringList names;
    for (const midi::Port &port : ports)
        names.append(port.name);
    return names;
}

QPushButton *MakeButton(const QString &name, const QString &caption, const geometry::Place &place, QWidget *parent)
{
    return MakeSpokenButton(name, caption, geometry::ToPixels(geometry::InMidiStrip(place)), parent);
}

} // namespace

MidiStrip::MidiStrip(transfer::MidiTransfer &transfer, play::KitPlay &kit, QWidget *parent)
    : QWidget(parent)
    , m_transfer(transfer)
{
    setObjectName(QStringLiteral("MidiStrip"));
    setAccessibleName(WordsFor("MidiStrip").name);
    setGeometry(geometry::ToPixels(geometry::kMidiStrip));

    m_inputs = makePortList(QStringLiteral("MidiInputPorts"), QStringLiteral("MIDI &in:"),
                            QStringLiteral("MidiInputLabel"));
    m_inputs->setGeometry(geometry::ToPixels(geometry::InMidiStrip(geometry::kMidiInputPorts)));
    findChild<QLabel *>(QStringLiteral("MidiInputLabel"))
        ->setGeometry(geometry::ToPixels(geometry::InMidiStrip(geometry::kMidiInputLabel)));
    m_receive = MakeButton(QStringLiteral("Receive"), QStringLiteral("&Receive"), geometry::kReceive, this);
    // Down while the input waits for a dump; a second press cancels.
    m_receive->setCheckable(true);

    m_outputs = makePortList(QStringLiteral("MidiOutputPorts"), QStringLiteral("MIDI ou&t:"),
                             QStringLiteral("MidiOutputLabel"));
    m_outputs->setGeometry(geometry::ToPixels(geometry::InMidiStrip(geometry::kMidiOutputPorts)));
    findChild<QLabel *>(QStringLiteral("MidiOutputLabel"))
        ->setGeometry(geometry::ToPixels(geometry::InMidiStrip(geometry::kMidiOutputLabel)));
    m_send = MakeButton(QStringLiteral("Send"), QStringLiteral("Sen&d"), geometry::kSend, this);
    m_playRow = new PlayRow(kit.listener(), kit.player(), this);
    m_playRow->setGeometry(geometry::ToPixels(geometry::InMidiStrip(geometry::kPlayRow)));

    connect(m_inputs, &RefreshingList::aboutToShowPopup, &m_transfer, &transfer::MidiTransfer::readInputs);
    connect(m_inputs, &QComboBox::activated, &m_transfer, &transfer::MidiTransfer::chooseInput);
    connect(m_outputs, &RefreshingList::aboutToShowPopup, &m_transfer, &transfer::MidiTransfer::readOutputs);
    connect(m_outputs, &QComboBox::activated, &m_transfer, &transfer::MidiTransfer::chooseOutput);
    connect(m_receive, &QPushButton::clicked, this, [this] {
        m_transfer.receiveOrCancel();
        // A click toggles the button by itself, also when nothing was armed.
        m_receive->setChecked(m_transfer.receiving());
    });
    connect(m_send, &QPushButton::clicked, &m_transfer, &transfer::MidiTransfer::send);
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, &m_transfer, &transfer::MidiTransfer::cancelReceive);

    connect(&m_transfer, &transfer::MidiTransfer::inputsChanged, this, &MidiStrip::showInputs);
    connect(&m_transfer, &transfer::MidiTransfer::outputsChanged, this, &MidiStrip::showOutputs);
    connect(&m_transfer, &transfer::MidiTransfer::receivingChanged, m_receive, &QPushButton::setChecked);
    connect(&m_transfer, &transfer::MidiTransfer::sendingChanged, m_send, &QPushButton::setDown);

    // Until a list is opened it shows only the port remembered from the last
    // run: reading the ports now would reach for the MIDI systems at start.
    if (!m_transfer.chosenInputName().isEmpty())
        showPorts(m_inputs, {m_transfer.chosenInputName()}, 0, m_transfer.chosenInputName());
    if (!m_transfer.chosenOutputName().isEmpty())
        showPorts(m_outputs, {m_transfer.chosenOutputName()}, 0, m_transfer.chosenOutputName());
}

QList<QWidget *> MidiStrip::keyboardOrder() const
{
    return QList<QWidget *>{m_inputs, m_receive, m_outputs, m_send} + m_playRow->keyboardOrder();
}

RefreshingList *MidiStrip::makePortList(const QString &name, const QString &caption, const QString &captionName)
{
    auto *list = new RefreshingList(this);
    list->setObjectName(name);
    auto *label = new QLabel(caption, this);
    label->setObjectName(captionName);
    label->setBuddy(list);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    SetAccessibleWords(*list, WordsFor(name.toStdString()));
    return list;
}

void MidiStrip::showPorts(QComboBox *list, const QStringList &names, int chosen, const QString &chosenName)
{
    const QSignalBlocker quiet(list);
    list->clear();
    if (names.isEmpty()) {
        // A line that cannot be chosen, so the list says why it is empty.
        list->addItem(kNoPorts);
        if (auto *model = qobject_cast<QStandardItemModel *>(list->model()))
            model->item(0)->setEnabled(false);
        list->setCurrentIndex(0);
        list->setToolTip(kNoPorts);
        return;
    }
    list->addItems(names);
    for (int row = 0; row < names.size(); ++row)
        list->setItemData(row, names[row], Qt::ToolTipRole);
    // A remembered port that is not there now stays chosen and greyed.
    list->setPlaceholderText(chosenName);
    list->setCurrentIndex(chosen);
    list->setToolTip(QString());
}

void MidiStrip::showInputs()
{
    showPorts(m_inputs, Names(m_transfer.inputs()), m_transfer.chosenInputRow(), m_transfer.chosenInputName());
}

void MidiStrip::showOutputs()
{
    showPorts(m_outputs, Names(m_transfer.outputs()), m_transfer.chosenOutputRow(), m_transfer.chosenOutputName());
}

} // namespace ui
