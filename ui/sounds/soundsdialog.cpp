/*
 * A modal dialog for choosing a sound map. Its list offers either the note lists found in the
 * patch folders, read on a pool thread, or the lists of one file the user opened, narrowed by the
 * filter box. Picking hands the entry's path and list name to SoundChoice::addMap; the dialog
 * closes if addMap takes them, and otherwise shows the reason on the message line and stays open.
 * showOffers puts an unselectable placeholder first in the list, shown only when no real entry is.
 * filter, picked and showPickable keep OK enabled only while a shown, selected, real entry is
 * current.
 */
#include "ui/sounds/soundsdialog.h"

// lib
#include "editor/soundchoice.h"
#include "files/systempath.h"
#include "sounds/mapfile.h"
#include "sounds/soundmap.h"
#include "ui/shared/accessiblewords.h"
#include "ui/shared/commandbutton.h"
#include "ui/shared/windowfont.h"
#include "ui/widgets/labelledlist.h"
#include "ui/widgets/messageline.h"

// Qt
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QThreadPool>
#include <QVBoxLayout>

// Std
#include <memory>
#include <utility>

namespace ui {

namespace {

// Item data: the map file's path and the list's name within it, handed to addMap when the item is
// picked.
constexpr int kPathRole = Qt::UserRole;
constexpr int kNameRole = Qt::UserRole + 1;
// Room for "Roland Fantom-X: Fantom-X Drum Kit 12" and a scroll bar.
constexpr int kListCharacters = 48;
constexpr int kListRows = 14;

// Placeholder words for while the folders are read, for when there are none, and for when they
// hold no list.
const QString kLooking = QStringLiteral("Looking for Ardour's devices\u2026");
const QString kNoArdour = QStringLiteral("No Ardour patch folder on this computer");
const QString kNoArdourLists = QStringLiteral("No note list in Ardour's patch folders");

QString Text(const std::string &utf8)
{
    return QString::fromStdString(utf8);
}

QString FileNameOf(const QString &path)
{
    // Keeps the part after the last slash; a path without one gives lastIndexOf -1, so mid(0)
    // keeps it whole.
    return files::ShownPath(path.mid(path.lastIndexOf(QLatin1Char('/')) + 1));
}

// A caption's own "&" is no access key.
QString Caption(QString text)
{
    // Doubled, "a&b.xml" shows as written in a caption with a buddy instead of underlining b.
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// Whether the title holds every word of the filter, in any case.
bool Passes(const QString &title, const QStringList &words)
{
    for (const QString &word : words)
        if (!title.contains(word, Qt::CaseInsensitive))
            return false;
    return true;
}

// Down, Up and the page keys in the filter box move in the list, so the
// list is picked from without leaving the box.
class FilterKeys : public QObject
{
public:
    FilterKeys(QObject *box, QWidget *list)
        : QObject(box)
        , m_list(list)
    {
        box->installEventFilter(this);
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        switch (key->key()) {
        case Qt::Key_Down:
        case Qt::Key_Up:
        case Qt::Key_PageDown:
        case Qt::Key_PageUp:
            // The list handles the same key as its own, moving its current item; returning true
            // keeps the box from taking it too.
            QCoreApplication::sendEvent(m_list, key);
            return true;
        default:
            return false;
        }
    }

private:
    QWidget *m_list;
};

} // namespace

SoundsDialog::SoundsDialog(editor::SoundChoice &choice, QWidget *parent)
    : SoundsDialog(choice, sounds::ArdourPatchFolders(), parent)
{
}

SoundsDialog::SoundsDialog(editor::SoundChoice &choice, std::vector<QString> ardourFolders, QWidget *parent)
    : QDialog(parent)
    , m_choice(choice)
    , m_ardourFolders(std::move(ardourFolders))
{
    setObjectName(QStringLiteral("SoundsDialog"));
    setWindowTitle(QStringLiteral("VELKARO sound map"));
    setAccessibleName(SoundsDialogWords());
    setModal(true);
    ApplyWindowLook(*this);
    createControls();
    // Controls come first: the listing fills the list and its caption through them.
    listArdourDevices();
}

void SoundsDialog::createControls()
{
    m_filter = new QLineEdit(this);
    m_filter->setObjectName(QStringLiteral("mapFilter"));
    m_filter->setClearButtonEnabled(true);
    auto *filterCaption = new QLabel(QStringLiteral("F&ilter:"), this);
    filterCaption->setBuddy(m_filter);
    SetAccessibleWords(*m_filter, WordsFor("mapFilter"));

    m_list = new LabelledList(this);
    m_list->setObjectName(QStringLiteral("mapLists"));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setUniformItemSizes(true);
    m_caption = new QLabel(QStringLiteral("Ardour's &devices:"), this);
    m_caption->setObjectName(QStringLiteral("mapListsCaption"));
    m_caption->setBuddy(m_list);
    SetAccessibleWords(*m_list, WordsFor("mapLists"));
    const QFontMetrics metrics(m_list->font());
    // The minimum size comes from the font: an average character of 6 pixels and a 14-pixel line
    // give at least 288 by 196.
    m_list->setMinimumSize(metrics.averageCharWidth() * kListCharacters, metrics.lineSpacing() * kListRows);
    // Owned by the filter box through its parent, so no pointer is kept.
    new FilterKeys(m_filter, m_list);

    m_fromFile = MakeCommandButton(QStringLiteral("mapFromFile"), QStringLiteral("From a &file\u2026"), this);
    m_backToArdour = MakeCommandButton(QStringLiteral("mapBack"), QStringLiteral("&Back to Ardour's devices"), this);
    m_backToArdour->hide();

    m_line = new MessageLine(this);
    m_line->setObjectName(QStringLiteral("mapLine"));
    SetAccessibleWords(*m_line, WordsFor("mapLine"));
    m_line->setWordWrap(true);
    // Paths and reasons come back as the file system spells them; let them be copied.
    m_line->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Shown only with a refusal: Orca reads a dialog's labels that name
    // nothing as its message, by their names, and would open the dialog with
    // "Sound map line" and nothing after it.
    m_line->hide();

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    m_ok->setObjectName(QStringLiteral("mapOk"));
    SetAccessibleWords(*m_ok, WordsFor("mapOk"));
    QPushButton *cancel = buttons->button(QDialogButtonBox::Cancel);
    cancel->setObjectName(QStringLiteral("mapCancel"));
    SetAccessibleWords(*cancel, WordsFor("mapCancel"));

    auto *filterRow = new QHBoxLayout;
    filterRow->addWidget(filterCaption);
    filterRow->addWidget(m_filter, 1);
    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(m_fromFile);
    fileRow->addWidget(m_backToArdour);
    fileRow->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filterRow);
    layout->addWidget(m_caption);
    layout->addWidget(m_list, 1);
    layout->addLayout(fileRow);
    layout->addWidget(m_line);
    layout->addWidget(buttons);

    setTabOrder(m_filter, m_list);
    setTabOrder(m_list, m_fromFile);
    setTabOrder(m_fromFile, m_backToArdour);
    setTabOrder(m_backToArdour, m_ok);
    setTabOrder(m_ok, cancel);
    m_filter->setFocus();

    connect(m_filter, &QLineEdit::textChanged, this, &SoundsDialog::filter);
    // Both signals are needed, because the selection can change while the current item stays.
    connect(m_list, &QListWidget::currentItemChanged, this, &SoundsDialog::showPickable);
    connect(m_list, &QListWidget::itemSelectionChanged, this, &SoundsDialog::showPickable);
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) {
        // Only a double-click on the picked item accepts, so the placeholder or an unselected row
        // never does.
        if (item == picked())
            accept();
    });
    connect(m_fromFile, &QPushButton::clicked, this, &SoundsDialog::FromFile_Click);
    connect(m_backToArdour, &QPushButton::clicked, this, &SoundsDialog::showArdourDevices);
    // OK goes to this class's accept, which checks the pick and addMap before closing.
    connect(buttons, &QDialogButtonBox::accepted, this, &SoundsDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &SoundsDialog::reject);
}

void SoundsDialog::listArdourDevices()
{
    // With no folders nothing is read: the placeholder says so, and ardourListed still comes,
    // queued until after the constructor has returned.
    if (m_ardourFolders.empty()) {
        showOffers({}, kNoArdour);
        QMetaObject::invokeMethod(this, &SoundsDialog::ardourListed, Qt::QueuedConnection);
        return;
    }
    // While this is set, showArdourDevices keeps the looking words; takeArdourLists clears it.
    m_listing = true;
    showOffers({}, kLooking);
    // Reading 454 files takes a while: the window goes on meanwhile, and a
    // dialog closed before the lists come just never gets them.
    QPointer<SoundsDialog> dialog(this);
    // The task holds a copy of the folders and a QPointer, not this; the result is queued to the
    // application object, so takeArdourLists runs on the main thread.
    QThreadPool::globalInstance()->start([dialog, folders = m_ardourFolders] {
        auto found = std::make_shared<const std::vector<sounds::OfferedList>>(sounds::ListNoteLists(folders));
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [dialog, found] {
                // The QPointer is null once the dialog is destroyed, and the lists are then
                // dropped.
                if (dialog)
                    dialog->takeArdourLists(*found);
            },
            Qt::QueuedConnection);
    });
}

void SoundsDialog::takeArdourLists(const std::vector<sounds::OfferedList> &found)
{
    m_listing = false;
    // Replaced, not added to: each listing gives the whole set.
    m_ardourOffers.clear();
    m_ardourOffers.reserve(found.size());
    for (const sounds::OfferedList &list : found)
        m_ardourOffers.push_back({list.path, list.name, list.title, list.notes});
    // While a file's lists are shown they stay; the new offers wait for Back.
    if (m_showing == Showing::Ardour)
        showArdourDevices();
    emit ardourListed();
}

void SoundsDialog::showArdourDevices()
{
    // Back hides itself below; if it had the focus, the list takes it.
    const bool wasFocused = m_backToArdour->hasFocus();
    m_showing = Showing::Ardour;
    m_caption->setText(QStringLiteral("Ardour's &devices:"));
    m_list->setAccessibleName(WordsFor("mapLists").name);
    m_backToArdour->hide();
    // Looking while the read runs, no folder when there were none, else no note list.
    showOffers(m_ardourOffers, m_listing ? kLooking : m_ardourFolders.empty() ? kNoArdour : kNoArdourLists);
    if (wasFocused)
        m_list->setFocus();
}

void SoundsDialog::showOffers(const std::vector<Offer> &offers, const QString &noneWords)
{
    // clear deletes every item, the old placeholder too, so m_placeholder is made anew right
    // after.
    m_list->clear();
    m_noneWords = noneWords;
    // Reads as an entry, but cannot be picked.
    m_placeholder = new QListWidgetItem(noneWords, m_list);
    m_placeholder->setFlags(Qt::ItemIsEnabled);
    for (const Offer &offer : offers) {
        auto *item = new QListWidgetItem(Text(offer.title), m_list);
        item->setData(kPathRole, offer.path);
        item->setData(kNameRole, Text(offer.name));
        // For example, 12 notes give "12 notes named in %2", completed with the file name below;
        // one note takes the singular form, whose only slot is %1.
        const QString where = offer.notes == 1 ? QStringLiteral("1 note named in %1")
                                               : QStringLiteral("%1 notes named in %2").arg(offer.notes);
        item->setData(Qt::AccessibleDescriptionRole, where.arg(FileNameOf(offer.path)));
        item->setToolTip(QStringLiteral("%1\n%2").arg(where.arg(FileNameOf(offer.path)), files::ShownPath(offer.path)));
    }
    // Applies the box's current text to the new items and sets a current one.
    filter();
}

void SoundsDialog::filter()
{
    // Split at spaces with empty parts skipped: "kit  12" gives the words kit and 12.
    const QStringList words = m_filter->text().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QListWidgetItem *firstShown = nullptr;
    for (int row = 0; row < m_list->count(); ++row) {
        QListWidgetItem *item = m_list->item(row);
        if (item == m_placeholder)
            continue;
        const bool shown = Passes(item->text(), words);
        item->setHidden(!shown);
        if (shown && !firstShown)
            firstShown = item;
    }
    const bool none = !firstShown;
    m_placeholder->setHidden(!none);
    // More items than the placeholder means entries exist but none passes, so the placeholder
    // quotes the filter instead of the none-words.
    if (none && m_list->count() > 1)
        m_placeholder->setText(QStringLiteral("No list's title holds \u201c%1\u201d").arg(m_filter->text().trimmed()));
    else
        m_placeholder->setText(m_noneWords);
    // The cursor stays on a list still shown, else goes to the first one.
    QListWidgetItem *current = m_list->currentItem();
    // A current item still shown keeps its place and selection: narrowing from "kit" to "kit 1"
    // leaves "Kit 12" current.
    if (!current || current->isHidden()) {
        m_list->setCurrentItem(none ? m_placeholder : firstShown);
        // picked() needs a selected item; without this, OK would stay disabled after filtering.
        if (firstShown)
            firstShown->setSelected(true);
    }
    showPickable();
}

void SoundsDialog::showPickable()
{
    m_ok->setEnabled(picked() != nullptr);
}

QListWidgetItem *SoundsDialog::picked() const
{
    QListWidgetItem *item = m_list->currentItem();
    // Being current is not enough for a pick: the placeholder, a hidden row or an unselected row
    // gives null.
    if (!item || item == m_placeholder || item->isHidden() || !item->isSelected())
        return nullptr;
    return item;
}

void SoundsDialog::FromFile_Click()
{
    const QString sounds = QStringLiteral("Sound maps (*.midnam drumkit.xml *.xml *.txt)");
    // Qt's own dialog, as the program's others: the same on every desktop.
    QFileDialog dialog(this, QStringLiteral("Add a sound map from a file"), startFolder());
    dialog.setObjectName(QStringLiteral("soundMapFileDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({sounds, QStringLiteral("MIDI Name Documents (*.midnam)"),
                           QStringLiteral("Hydrogen kits (drumkit.xml)"), QStringLiteral("DrumGizmo MIDI maps (*.xml)"),
                           QStringLiteral("Reaper note names (*.txt)"), QStringLiteral("All files (*)")});
    // Cancel, or no file chosen, leaves the dialog as it was.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    takeFile(dialog.selectedFiles().first());
}

void SoundsDialog::takeFile(const QString &path)
{
    // Kept even when the file is refused, so the next file dialog opens in that folder.
    m_lastFolder = files::FolderOf(path);
    m_line->setMessage(QString());
    m_line->hide();
    const sounds::MapRead read = sounds::ReadSoundMapFile(path);
    // Two or more lists are offered to pick from; one list, or a file that does not read, goes to
    // addMap below.
    if (read.ok && read.map.lists.size() > 1) {
        std::vector<Offer> offers;
        for (const sounds::NoteList &list : read.map.lists) {
            int notes = 0;
            for (const std::string &sound : list.sounds)
                notes += sound.empty() ? 0 : 1;
            offers.push_back({path, list.name, list.title, notes});
        }
        m_showing = Showing::File;
        m_caption->setText(QStringLiteral("&Lists in %1:").arg(Caption(FileNameOf(path))));
        m_list->setAccessibleName(FileListsWords(FileNameOf(path)));
        m_backToArdour->show();
        // Clearing a filter that held text runs filter() through textChanged on the old items,
        // before showOffers replaces them.
        m_filter->clear();
        showOffers(offers, kNoArdourLists);
        m_list->setFocus();
        return;
    }
    // One list, or none that reads: SoundChoice adds it, or refuses it on
    // the status line and leaves the map chosen as it was.
    const QString name = read.ok ? Text(read.map.lists.front().name) : QString();
    if (m_choice.addMap(path, name)) {
        QDialog::accept();
        return;
    }
    // Passes the read's reason only when the read failed; when addMap refused a file that read,
    // the line names the file alone.
    refuse(path, read.ok ? QString() : Text(read.reason));
}

// OK, the button box and a double-click all come here, so nothing closes without addMap taking the
// pick.
void SoundsDialog::accept()
{
    QListWidgetItem *item = picked();
    if (!item)
        return;
    const QString path = item->data(kPathRole).toString();
    const QString name = item->data(kNameRole).toString();
    if (m_choice.addMap(path, name)) {
        QDialog::accept();
        return;
    }
    // Gone or changed since it was listed: read again for the reason.
    const sounds::MapRead read = sounds::ReadSoundMapFile(path);
    QString reason = Text(read.reason);
    // A file that still reads was refused for its list, so ChooseList gives the reason for the
    // named list.
    if (read.ok)
        reason = Text(sounds::ChooseList(read.map, name.toStdString()).reason);
    refuse(path, reason);
}

void SoundsDialog::refuse(const QString &path, const QString &reason)
{
    const QString refused = QStringLiteral("CANNOT ADD ") + FileNameOf(path);
    // For example, "CANNOT ADD kit.xml: " followed by the reason, or only "CANNOT ADD kit.xml"
    // when there is none.
    m_line->setMessage(reason.isEmpty() ? refused : refused + QStringLiteral(": ") + reason);
    m_line->show();
}

QString SoundsDialog::startFolder() const
{
    if (!m_lastFolder.isEmpty())
        return m_lastFolder;
    // The folder of the newest map added from a file, not one of Ardour's own.
    const std::vector<editor::SoundChoice::Map> &maps = m_choice.maps();
    for (auto map = maps.rbegin(); map != maps.rend(); ++map) {
        const QString folder = files::FolderOf(map->path);
        bool ardours = false;
        for (const QString &ardour : m_ardourFolders)
            ardours = ardours || files::SameFile(folder, ardour);
        // So is a folder that no longer exists.
        if (!ardours && files::KindAt(folder) == files::PathKind::Folder)
            return folder;
    }
    return QDir::homePath();
}

} // namespace ui
