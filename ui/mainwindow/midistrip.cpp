/*
 * Builds the MIDI strip: two captioned port lists, Receive, Send and a PlayRow under them, each
 * placed relative to the strip. The user's events go straight to the port choices and the
 * transfer. The transfer's change signals set the buttons back, so the buttons show the transfer's
 * state rather than their own. The play row's hitsAsked is passed on unchanged.
 */
#include "ui/mainwindow/midistrip.h"

// lib
#include "midi/portchoice.h"
#include "play/kitplay.h"
#include "transfer/miditransfer.h"
#include "ui/mainwindow/playrow.h"
#include "ui/shared/accessiblewords.h"
#include "ui/shared/commandbutton.h"
#include "ui/shared/geometry.h"
#include "ui/widgets/portlist.h"

// Qt
#include <QLabel>
#include <QPushButton>
#include <QShortcut>

namespace ui {

namespace {

// Receive and Send show their descriptions as tips.
ButtonOptions StripButton(const geometry::Place &place)
{
    // The place is first moved into the strip's own frame, then turned into pixels; the second
    // option is left unset.
    return {geometry::ToPixels(geometry::InMidiStrip(place)), std::nullopt, ButtonOptions::ToolTip::Description};
}

} // namespace

MidiStrip::MidiStrip(transfer::MidiTransfer &transfer, midi::PortChoices &ports, play::KitPlay &kit, QWidget *parent)
    : QWidget(parent)
    , m_transfer(transfer)
{
    setObjectName(QStringLiteral("MidiStrip"));
    setAccessibleName(WordsFor("MidiStrip").name);
    setGeometry(geometry::ToPixels(geometry::kMidiStrip));

    m_inputs = makePortList(ports.midiIn, QStringLiteral("MidiInputPorts"), QStringLiteral("MIDI &in:"),
                            QStringLiteral("MidiInputLabel"));
    m_inputs->setGeometry(geometry::ToPixels(geometry::InMidiStrip(geometry::kMidiInputPorts)));
    // The label is found by the caption name just passed to makePortList, so the two strings must
    // match.
    findChild<QLabel *>(QStringLiteral("MidiInputLabel"))
        ->setGeometry(geometry::ToPixels(geometry::InMidiStrip(geometry::kMidiInputLabel)));
    m_receive = MakeCommandButton(QStringLiteral("Receive"), QStringLiteral("&Receive"), this,
                                  StripButton(geometry::kReceive));
    // Down while the input waits for a dump; a second press cancels.
    m_receive->setCheckable(true);

    m_outputs = makePortList(ports.midiOut, QStringLiteral("MidiOutputPorts"), QStringLiteral("MIDI ou&t:"),
                             QStringLiteral("MidiOutputLabel"));
    m_outputs->setGeometry(geometry::ToPixels(geometry::InMidiStrip(geometry::kMidiOutputPorts)));
    findChild<QLabel *>(QStringLiteral("MidiOutputLabel"))
        ->setGeometry(geometry::ToPixels(geometry::InMidiStrip(geometry::kMidiOutputLabel)));
    m_send = MakeCommandButton(QStringLiteral("Send"), QStringLiteral("Sen&d"), this, StripButton(geometry::kSend));
    // The play row gets the kit's listener, player and learner and the port to play to; its Hit
    // log signal becomes the strip's hitsAsked.
    m_playRow = new PlayRow(kit.listener(), kit.player(), ports.playTo, kit.learner(), this);
    connect(m_playRow, &PlayRow::hitsAsked, this, &MidiStrip::hitsAsked);
    m_playRow->setGeometry(geometry::ToPixels(geometry::InMidiStrip(geometry::kPlayRow)));

    // activated comes only from the user's choice, so a list changed by code does not choose the
    // port again.
    connect(m_inputs, &QComboBox::activated, &ports.midiIn, &midi::PortChoice::choose);
    connect(m_outputs, &QComboBox::activated, &ports.midiOut, &midi::PortChoice::choose);
    connect(m_receive, &QPushButton::clicked, this, [this] {
        m_transfer.receiveOrCancel();
        // A click toggles the button by itself, also when nothing was armed.
        m_receive->setChecked(m_transfer.receiving());
    });
    connect(m_send, &QPushButton::clicked, &m_transfer, &transfer::MidiTransfer::send);
    // WindowShortcut lets Escape cancel a waiting receive from anywhere in the window, not only
    // from the strip.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, &m_transfer, &transfer::MidiTransfer::cancelReceive);

    // These catch changes the transfer makes by itself, such as a finished receive or one
    // cancelled by Escape. Send is held down while sending rather than checked.
    connect(&m_transfer, &transfer::MidiTransfer::receivingChanged, m_receive, &QPushButton::setChecked);
    connect(&m_transfer, &transfer::MidiTransfer::sendingChanged, m_send, &QPushButton::setDown);
}

QList<QWidget *> MidiStrip::keyboardOrder() const
{
    return QList<QWidget *>{m_inputs, m_receive, m_outputs, m_send} + m_playRow->keyboardOrder();
}

PortList *MidiStrip::makePortList(midi::PortChoice &choice, const QString &name, const QString &caption,
                                  const QString &captionName)
{
    // Both the list and its caption are children of the strip. The buddy lets the caption's & key
    // move the focus to the list.
    auto *list = new PortList(choice, this);
    list->setObjectName(name);
    auto *label = new QLabel(caption, this);
    label->setObjectName(captionName);
    label->setBuddy(list);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    SetAccessibleWords(*list, WordsFor(name.toStdString()));
    return list;
}

} // namespace ui
