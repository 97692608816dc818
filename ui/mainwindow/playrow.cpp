/*
 * Lays out the play row's five controls at places given relative to the row and wires them to the
 * note listener, player and learner. Listen and Learn are checkable. After each click, and on the
 * owner's change signal, their checked state is set from the listener's or learner's actual state.
 * The port and channel lists hand the user's choice to the player, and Hit log is passed on as
 * hitsAsked.
 */
#include "ui/mainwindow/playrow.h"

// lib
#include "play/notelearner.h"
#include "play/notelistener.h"
#include "play/noteplayer.h"
#include "ui/shared/accessiblewords.h"
#include "ui/shared/commandbutton.h"
#include "ui/shared/geometry.h"
#include "ui/widgets/portlist.h"
#include "ui/widgets/refreshinglist.h"

// Qt
#include <QLabel>
#include <QPushButton>

namespace ui {

namespace {

// Makes a left-aligned caption whose & key moves the focus to buddy, placed in the row's frame.
QLabel *MakeCaption(const QString &name, const QString &caption, QWidget *buddy, const geometry::Place &place,
                    QWidget *parent)
{
    auto *label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setBuddy(buddy);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setGeometry(geometry::ToPixels(geometry::InPlayRow(place)));
    return label;
}

} // namespace

PlayRow::PlayRow(play::NoteListener &listener, play::NotePlayer &player, midi::PortChoice &playTo,
                 play::NoteLearner &learner, QWidget *parent)
    : QWidget(parent)
    , m_listener(listener)
    , m_player(player)
{
    setObjectName(QStringLiteral("PlayRow"));
    setAccessibleName(WordsFor("PlayRow").name);

    m_listen = MakeCommandButton(QStringLiteral("Listen"), QStringLiteral("Liste&n"), this,
                                 {geometry::ToPixels(geometry::InPlayRow(geometry::kListen))});
    m_listen->setToolTip(QStringLiteral("Light and name each pad struck on the chosen MIDI input"));
    m_listen->setCheckable(true);

    // The list shows and keeps the playTo choice. The player hears of a new port only through the
    // activated connection below.
    m_ports = new PortList(playTo, this);
    m_ports->setObjectName(QStringLiteral("PlayToPorts"));
    m_ports->setGeometry(geometry::ToPixels(geometry::InPlayRow(geometry::kPlayToPorts)));
    MakeCaption(QStringLiteral("PlayToLabel"), QStringLiteral("&Play to:"), m_ports, geometry::kPlayToLabel, this);
    SetAccessibleWords(*m_ports, WordsFor("PlayToPorts"));

    // Never refreshed; a RefreshingList for the value it reads out.
    m_channel = new RefreshingList(this);
    m_channel->setObjectName(QStringLiteral("PlayChannel"));
    m_channel->setToolTip(QStringLiteral("MIDI channel to play notes on; drums are usually on 10"));
    m_channel->setGeometry(geometry::ToPixels(geometry::InPlayRow(geometry::kPlayChannel)));
    // Row r holds channel r + 1 as item data, so the player's channel 10 is shown as row 9.
    for (int channel = 1; channel <= 16; ++channel)
        m_channel->addItem(QString::number(channel), channel);
    m_channel->setCurrentIndex(m_player.channel() - 1);
    MakeCaption(QStringLiteral("PlayChannelLabel"), QStringLiteral("&Channel:"), m_channel, geometry::kPlayChannelLabel,
                this);
    SetAccessibleWords(*m_channel, WordsFor("PlayChannel"));

    // The listener decides whether listening starts; the button then shows listening(), not the
    // state the click requested.
    connect(m_listen, &QPushButton::clicked, this, [this](bool on) {
        m_listener.setListening(on);
        // A click toggles the button by itself, also when nothing opened.
        m_listen->setChecked(m_listener.listening());
    });
    // This keeps the button right when the listener starts or stops without a click.
    connect(&m_listener, &play::NoteListener::listeningChanged, m_listen, &QPushButton::setChecked);
    connect(m_ports, &QComboBox::activated, &m_player, &play::NotePlayer::choosePort);

    m_hitLog = MakeCommandButton(QStringLiteral("HitLog"), QStringLiteral("Hit lo&g"), this,
                                 {geometry::ToPixels(geometry::InPlayRow(geometry::kHitLog))});
    connect(m_hitLog, &QPushButton::clicked, this, &PlayRow::hitsAsked);
    m_learn = MakeCommandButton(QStringLiteral("Learn"), QStringLiteral("Learn ke&y"), this,
                                {geometry::ToPixels(geometry::InPlayRow(geometry::kLearn))});
    // Learn follows the same pattern as Listen: the learner decides, and the button shows
    // learning().
    m_learn->setCheckable(true);
    // A click leaves the focus on the pad selector that is to learn; Tab still reaches it.
    m_learn->setFocusPolicy(Qt::TabFocus);
    connect(m_learn, &QPushButton::clicked, &learner, [this, &learner](bool on) {
        learner.setLearning(on);
        m_learn->setChecked(learner.learning());
    });
    connect(&learner, &play::NoteLearner::learningChanged, m_learn, &QPushButton::setChecked);
    // The channel is read back from the row's item data (row 9 gives 10), not from the row number.
    connect(m_channel, &QComboBox::activated, &m_player,
            [this](int row) { m_player.chooseChannel(m_channel->itemData(row).toInt()); });
}

QList<QWidget *> PlayRow::keyboardOrder() const
{
    // Listen, port, channel, Hit log and Learn is the Tab order; Learn takes the focus only by
    // Tab.
    return {m_listen, m_ports, m_channel, m_hitLog, m_learn};
}

} // namespace ui
