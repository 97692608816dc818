#include "ui/mainwindow/soundsrow.h"

// lib
#include "editor/soundchoice.h"
#include "ui/shared/accessiblewords.h"
#include "ui/shared/commandbutton.h"
#include "ui/shared/geometry.h"
#include "ui/sounds/soundsdialog.h"
#include "ui/widgets/refreshinglist.h"

// Qt
#include <QAbstractItemView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStandardItemModel>

namespace ui {

namespace {

const QString kGeneralMidi = QStringLiteral("General MIDI");

// Browse and Fit setup show their descriptions as tips.
ButtonOptions RowButton(const geometry::Place &place)
{
    return {geometry::ToPixels(geometry::InSoundsRow(place)), std::nullopt, ButtonOptions::ToolTip::Description};
}

} // namespace

SoundsRow::SoundsRow(editor::SoundChoice &choice, QWidget *parent)
    : QWidget(parent)
    , m_choice(choice)
{
    setObjectName(QStringLiteral("SoundsRow"));
    setAccessibleName(WordsFor("SoundsRow").name);
    setGeometry(geometry::ToPixels(geometry::kSoundsRow));

    // Never refreshed on opening: the maps are read at start and when added.
    m_maps = new RefreshingList(this);
    m_maps->setObjectName(QStringLiteral("soundsList"));
    m_maps->setGeometry(geometry::ToPixels(geometry::InSoundsRow(geometry::kSoundsList)));
    auto *label = new QLabel(QStringLiteral("So&unds:"), this);
    label->setObjectName(QStringLiteral("soundsLabel"));
    label->setBuddy(m_maps);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setGeometry(geometry::ToPixels(geometry::InSoundsRow(geometry::kSoundsLabel)));
    SetAccessibleWords(*m_maps, WordsFor("soundsList"));

    // "Add" has no letter free of the two windows' other access keys.
    m_add = MakeCommandButton(QStringLiteral("addSounds"), QStringLiteral("&Browse\u2026"), this,
                              RowButton(geometry::kAddSounds));
    m_fit = MakeCommandButton(QStringLiteral("fitSetup"), QStringLiteral("&Fit setup"), this,
                              RowButton(geometry::kFitSetup));

    connect(m_maps, &QComboBox::activated, this, [this](int row) {
        m_choice.choose(row == 0 ? editor::SoundChoice::kGeneralMidi : row - 1);
        // A map refused leaves the one chosen before.
        showChosen();
    });
    // Titles are cut in the closed box; the open list shows them whole.
    connect(m_maps, &RefreshingList::aboutToShowPopup, this,
            [this] { m_maps->view()->setMinimumWidth(m_maps->view()->sizeHintForColumn(0) + 24); });
    connect(m_add, &QPushButton::clicked, this, &SoundsRow::addMap);
    connect(m_fit, &QPushButton::clicked, this, &SoundsRow::fitClicked);
    connect(&m_choice, &editor::SoundChoice::mapsChanged, this, &SoundsRow::showMaps);
    connect(&m_choice, &editor::SoundChoice::namesChanged, this, &SoundsRow::showChosen);

    showMaps();
}

QList<QWidget *> SoundsRow::keyboardOrder() const
{
    return {m_maps, m_add, m_fit};
}

void SoundsRow::showMaps()
{
    {
        const QSignalBlocker quiet(m_maps);
        m_maps->clear();
        m_maps->addItem(kGeneralMidi);
        m_maps->setItemData(0, kGeneralMidi, Qt::ToolTipRole);
        auto *items = qobject_cast<QStandardItemModel *>(m_maps->model());
        for (const editor::SoundChoice::Map &map : m_choice.maps()) {
            m_maps->addItem(map.title);
            const int row = m_maps->count() - 1;
            if (map.readable) {
                m_maps->setItemData(row, map.title, Qt::ToolTipRole);
                continue;
            }
            // Listed still, so the drummer sees why it went; it cannot be chosen.
            m_maps->setItemData(row, map.reason, Qt::ToolTipRole);
            m_maps->setItemData(row, UnreadableMapWords(map.title, map.reason), Qt::AccessibleTextRole);
            if (items)
                items->item(row)->setEnabled(false);
        }
        // Measured again on the next opening; a list never opened is not built.
        if (auto *open = m_maps->findChild<QAbstractItemView *>())
            open->setMinimumWidth(0);
    }
    showChosen();
}

void SoundsRow::showChosen()
{
    // setCurrentIndex raises no `activated`, so nothing flows back.
    const int chosen = m_choice.chosen();
    m_maps->setCurrentIndex(chosen == editor::SoundChoice::kGeneralMidi ? 0 : chosen + 1);
    m_maps->setToolTip(m_maps->currentData(Qt::ToolTipRole).toString());
}

void SoundsRow::addMap()
{
    // Modal to this window alone, and gone when closed; it adds and chooses
    // the map through the choice itself.
    auto *dialog = new SoundsDialog(m_choice, window());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

} // namespace ui
