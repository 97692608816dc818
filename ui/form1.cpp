#include "ui/form1.h"

// lib
#include "dump/dumptext.h"
#include "editor/colours.h"
#include "editor/editor.h"
#include "editor/filepanel.h"
#include "editor/notelist.h"
#include "ui/colourbutton.h"
#include "ui/driveselector.h"
#include "ui/formhelp.h"
#include "ui/geometry.h"
#include "ui/midistrip.h"
#include "ui/padselector.h"
#include "ui/windowfont.h"

// Qt
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QResource>
#include <QSignalBlocker>
#include <QStringListModel>
#include <QSvgRenderer>
#include <QTreeWidget>

// Std
#include <cstring>

namespace ui {

namespace {

const QString kInstrumentArt = QStringLiteral(":/artwork/instrument.svg");
const QString kLogoArt = QStringLiteral(":/artwork/logo.svg");
const QString kIconArt = QStringLiteral(":/artwork/icon.svg");
const QString kRecordRedArt = QStringLiteral(":/artwork/record-red.svg");
const QString kRecordGreenArt = QStringLiteral(":/artwork/record-green.svg");

// Drawn once at the screen's pixel density; the widgets only copy pixels.
// Where the build rendered the picture already (".argb" beside the SVG, for
// 1 device pixel per pixel), its pixels are taken as they are.
QPixmap RenderPicture(const QString &file, QSize size)
{
    const qreal ratio = qApp->devicePixelRatio();
    if (ratio == 1.0) {
        const QByteArray pixels = QResource(QString(file).replace(QLatin1String(".svg"), QLatin1String(".argb")))
                                      .uncompressedData();
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        if (pixels.size() == image.sizeInBytes()) {
            std::memcpy(image.bits(), pixels.constData(), static_cast<std::size_t>(pixels.size()));
            return QPixmap::fromImage(std::move(image));
        }
    }
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(file);
    QPainter painter(&pixmap);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return pixmap;
}

// Drawn here rather than looked up in the desktop's icon theme: the theme
// lookup alone took a tenth of the window's start-up.
QIcon FolderIcon(bool open)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x8A, 0x6D, 0x1F), 1));

    QPainterPath back;
    back.moveTo(1.5, 3.5);
    back.lineTo(6.5, 3.5);
    back.lineTo(8, 5);
    back.lineTo(14.5, 5);
    back.lineTo(14.5, 13.5);
    back.lineTo(1.5, 13.5);
    back.closeSubpath();
    painter.setBrush(QColor(0xE0, 0xB4, 0x48));
    painter.drawPath(back);

    // An open folder tips its front flap forward.
    QPolygonF front;
    if (open)
        front << QPointF(4, 7.5) << QPointF(15.5, 7.5) << QPointF(13, 13.5) << QPointF(1.5, 13.5);
    else
        front << QPointF(1.5, 6.5) << QPointF(14.5, 6.5) << QPointF(14.5, 13.5) << QPointF(1.5, 13.5);
    painter.setBrush(QColor(0xF6, 0xD6, 0x70));
    painter.drawPolygon(front);
    return QIcon(pixmap);
}

QColor ToColor(editor::ColourValue value)
{
    return QColor(editor::Red(value), editor::Green(value), editor::Blue(value));
}

// A label drawn over the window's own colour, so it hides what lies under it.
QLabel *MakeLabel(const QString &name, const QString &text, const geometry::Place &place, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAccessibleName(text.isEmpty() ? name : text);
    label->setGeometry(geometry::ToPixels(place));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setAutoFillBackground(true);
    return label;
}

QLabel *MakePicture(const QString &name, const QPixmap &pixmap, const geometry::Place &place, QWidget *parent)
{
    auto *picture = new QLabel(parent);
    picture->setObjectName(name);
    picture->setAccessibleName(name);
    picture->setGeometry(geometry::ToPixels(place));
    picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picture->setPixmap(pixmap);
    return picture;
}

void SetUpButton(QPushButton *button, const QString &name, const geometry::Place &place)
{
    button->setObjectName(name);
    QString spoken = button->text();
    spoken.remove(QLatin1Char('&'));
    button->setAccessibleName(spoken.isEmpty() ? name : spoken);
    button->setGeometry(geometry::ToPixels(place));
    // No button of the window reacts to a bare Enter.
    button->setAutoDefault(false);
    button->setDefault(false);
}

QPushButton *MakeButton(const QString &name, const QString &caption, const geometry::Place &place, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    SetUpButton(button, name, place);
    return button;
}

QString ArrayName(const char *control, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(control)).arg(index);
}

} // namespace

Form1::Form1(editor::Editor &editor, editor::FilePanel &filePanel, editor::Colours &colours,
             editor::MidiTransfer &midiTransfer, QWidget *parent)
    : QWidget(parent)
    , m_editor(editor)
    , m_filePanel(filePanel)
    , m_colours(colours)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("VELKARO: Halvoro Editor"));
    setWindowIcon(QIcon(RenderPicture(kIconArt, geometry::kIconPicture)));
    ApplyWindowLook(*this);
    resize(geometry::ClientSize(geometry::kForm1Client));

    // Creation order is stacking order: pictures and labels first, so every
    // control lies on top of them and stays usable.
    createPictures();
    createSetupButtons();
    createPadSelectors();
    createColourButtons();
    createFilePanel();
    createCommandButtons();
    m_midiStrip = new MidiStrip(midiTransfer, this);
    setKeyboardOrder();
    followEditor();

    m_quit->setFocus();
}

Form1::~Form1()
{
    // The help window has no owner; it must not outlive the program's window.
    delete m_helpWindow.data();
}

void Form1::createPictures()
{
    m_halvorocolor = new QWidget(this);
    m_halvorocolor->setObjectName(QStringLiteral("Halvorocolor"));
    m_halvorocolor->setAccessibleName(QStringLiteral("Halvorocolor"));
    m_halvorocolor->setGeometry(geometry::ToPixels(geometry::kHalvorocolor));
    m_halvorocolor->setAutoFillBackground(true);
    showHalvorocolor();

    MakePicture(QStringLiteral("Image3"), RenderPicture(kInstrumentArt, geometry::kInstrumentPicture),
                geometry::kImage3, this);
    MakeLabel(QStringLiteral("Label1"), QStringLiteral("Drum Color:"), geometry::kLabel1, this);

    QLabel *beta = MakeLabel(QStringLiteral("Label2"), QStringLiteral("Beta 1"), geometry::kLabel2, this);
    QFont italic = WindowFont();
    italic.setItalic(true);
    beta->setFont(italic);
    beta->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    MakePicture(QStringLiteral("Image2"), RenderPicture(kLogoArt, geometry::kLogoPicture), geometry::kImage2, this);
    m_filemessage = MakeLabel(QStringLiteral("filemessage"), QString(), geometry::kFilemessage, this);
    m_status = MakeLabel(QStringLiteral("Status"), QString(), geometry::kStatus, this);
}

void Form1::createSetupButtons()
{
    m_recordIcon = QIcon(RenderPicture(kRecordRedArt, geometry::kRecordPicture));
    m_recordingIcon = QIcon(RenderPicture(kRecordGreenArt, geometry::kRecordPicture));

    // The buttons keep one of them down by following the editor's chosen
    // setup rather than through an exclusive QButtonGroup: Tab enters such a
    // group only at its checked button, and every setup button must be
    // reachable with Tab.
    for (int i = 0; i < geometry::kSetupCount; ++i) {
        QPushButton *setup = MakeButton(ArrayName("Option1", i), QStringLiteral("Setup %1").arg(i + 1),
                                        geometry::Option1(i), this);
        setup->setCheckable(true);
        connect(setup, &QPushButton::toggled, this, [this, i](bool checked) {
            // A button the editor itself chose has been shown already.
            if (m_followingEditor)
                return;
            if (checked)
                m_editor.Option1_Click(static_cast<std::int16_t>(i));
            // Also puts a chosen button pressed a second time back down.
            showChosenSetup(m_editor.chosenSetup());
        });
        m_setupButtons.append(setup);
    }

    for (int i = 0; i < geometry::kSetupCount; ++i) {
        QPushButton *record = MakeButton(ArrayName("Command9", i), QString(), geometry::Command9(i), this);
        record->setIcon(m_recordIcon);
        record->setIconSize(geometry::kRecordPicture);
        record->setToolTip(QStringLiteral("Press To Record To This Setup"));
        // Green only while held down, red again as soon as it is let go.
        connect(record, &QPushButton::pressed, record, [this, record] { record->setIcon(m_recordingIcon); });
        connect(record, &QPushButton::released, record, [this, record] { record->setIcon(m_recordIcon); });
        connect(record, &QPushButton::clicked, this,
                [this, i] { m_editor.Command9_Click(static_cast<std::int16_t>(i)); });
        m_recordButtons.append(record);
    }
}

void Form1::createPadSelectors()
{
    QStringList entries;
    entries.reserve(editor::kNoteCount);
    for (const std::string &text : editor::NoteEntries())
        entries.append(QString::fromStdString(text));
    // One model for all 24 lists: the texts are made once, not 24 times.
    m_noteModel = new QStringListModel(entries, this);
    QFont padFont;

    for (const geometry::NamedPlace &pad : geometry::kPadSelectors) {
        const QString name = QString::fromLatin1(pad.name.data(), static_cast<qsizetype>(pad.name.size()));
        const int padIndex = dump::PadIndex(pad.name);
        auto *selector = new PadSelector(this);
        selector->setObjectName(name);
        selector->setAccessibleName(name);
        selector->setToolTip(name);
        selector->setGeometry(geometry::ToPixels(pad.place));
        selector->setModel(m_noteModel);
        selector->setCurrentIndex(-1);
        // Every selector has the same size and texts: measure once.
        if (m_padSelectors.isEmpty())
            padFont = PadSelector::FittingFont(selector->font(), entries, selector->textWidth());
        selector->setFont(padFont);
        // Only the user's own choice reaches the editor, never a shown setup.
        connect(selector, &QComboBox::activated, this,
                [this, padIndex](int entry) { m_editor.setPadSelection(padIndex, entry); });
        m_padSelectors.append(selector);
        m_padIndexes.append(padIndex);
    }
}

void Form1::createColourButtons()
{
    for (int n = 1; n <= editor::kColourButtonCount; ++n) {
        const auto slot = static_cast<std::size_t>(n - 1);
        auto *button = new ColourButton(ToColor(editor::kColourValues[slot]), this);
        SetUpButton(button, QStringLiteral("Command%1").arg(n), geometry::kColourButtons[slot]);
        connect(button, &QPushButton::clicked, &m_colours, editor::Colours::kHandlers[slot]);
        m_colourButtons.append(button);
    }
}

void Form1::createFilePanel()
{
    m_openFolderIcon = FolderIcon(true);
    m_closedFolderIcon = FolderIcon(false);

    auto *drives = new DriveSelector(this);
    m_drvDriver = drives;
    m_drvDriver->setObjectName(QStringLiteral("drvDriver"));
    m_drvDriver->setAccessibleName(QStringLiteral("drvDriver"));
    m_drvDriver->setGeometry(geometry::ToPixels(geometry::kDrvDriver));
    connect(drives, &DriveSelector::aboutToShowPopup, &m_filePanel, &editor::FilePanel::refreshDrives);
    connect(m_drvDriver, &QComboBox::activated, this, [this](int index) {
        m_filePanel.drvDriver_Change(index);
        // A drive that could not be read leaves the list where it was.
        const QSignalBlocker quiet(m_drvDriver);
        m_drvDriver->setCurrentIndex(m_filePanel.currentDrive());
    });

    m_dirDirectoryList = new QTreeWidget(this);
    m_dirDirectoryList->setObjectName(QStringLiteral("DirDirectoryList"));
    m_dirDirectoryList->setAccessibleName(QStringLiteral("DirDirectoryList"));
    m_dirDirectoryList->setGeometry(geometry::ToPixels(geometry::kDirDirectoryList));
    m_dirDirectoryList->setHeaderHidden(true);
    m_dirDirectoryList->setRootIsDecorated(false);
    m_dirDirectoryList->setItemsExpandable(false);
    m_dirDirectoryList->setExpandsOnDoubleClick(false);
    m_dirDirectoryList->setUniformRowHeights(true);
    m_dirDirectoryList->setIndentation(8);
    m_dirDirectoryList->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_dirDirectoryList->header()->setStretchLastSection(false);
    connect(m_dirDirectoryList, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem *item) { openFolderRow(item->data(0, Qt::UserRole).toInt()); });
    m_dirDirectoryList->installEventFilter(this);

    m_filFileList = new QListWidget(this);
    m_filFileList->setObjectName(QStringLiteral("filFileList"));
    m_filFileList->setAccessibleName(QStringLiteral("filFileList"));
    m_filFileList->setGeometry(geometry::ToPixels(geometry::kFilFileList));
    // A click, and choosing a file with the arrow keys, both name the file.
    // Selection, not the current row: tabbing into the list makes its first
    // row current without choosing it, and must not change the name that
    // Save would write to.
    connect(m_filFileList, &QListWidget::clicked, this,
            [this](const QModelIndex &index) { m_filePanel.filFileList_Click(index.row()); });
    connect(m_filFileList, &QListWidget::itemSelectionChanged, this, [this] {
        const QList<QListWidgetItem *> chosen = m_filFileList->selectedItems();
        if (!m_fillingFiles && !chosen.isEmpty())
            m_filePanel.filFileList_Click(m_filFileList->row(chosen.first()));
    });
    connect(m_filFileList, &QListWidget::doubleClicked, this,
            [this](const QModelIndex &index) { m_filePanel.filFileList_DblClick(index.row()); });

    m_namebox = new QLineEdit(this);
    m_namebox->setObjectName(QStringLiteral("Namebox"));
    m_namebox->setAccessibleName(QStringLiteral("Namebox"));
    m_namebox->setGeometry(geometry::ToPixels(geometry::kNamebox));
    connect(m_namebox, &QLineEdit::textEdited, &m_editor, &editor::Editor::setNameBoxText);

    showDrives();
    showFolderRows();
    showFiles();
    m_namebox->setText(m_editor.nameBoxText());
}

void Form1::createCommandButtons()
{
    m_cmdLoad = MakeButton(QStringLiteral("cmdLoad"), QStringLiteral("&Load"), geometry::kCmdLoad, this);
    m_save = MakeButton(QStringLiteral("Save"), QStringLiteral("&Save"), geometry::kSave, this);
    m_help = MakeButton(QStringLiteral("Help"), QStringLiteral("&Help"), geometry::kHelp, this);
    m_quit = MakeButton(QStringLiteral("Quit"), QStringLiteral("&Quit"), geometry::kQuit, this);
    connect(m_cmdLoad, &QPushButton::clicked, &m_editor, &editor::Editor::cmdLoad_Click);
    connect(m_save, &QPushButton::clicked, &m_editor, &editor::Editor::Save_Click);
    connect(m_help, &QPushButton::clicked, this, &Form1::Help_Click);
    connect(m_quit, &QPushButton::clicked, this, &Form1::Quit_Click);
}

void Form1::setKeyboardOrder()
{
    QList<QWidget *> order = {m_quit, m_drvDriver, m_dirDirectoryList, m_filFileList, m_cmdLoad, m_save, m_help};
    for (QPushButton *button : std::as_const(m_setupButtons))
        order.append(button);
    for (QPushButton *button : std::as_const(m_colourButtons))
        order.append(button);
    order.append(m_namebox);
    for (PadSelector *selector : std::as_const(m_padSelectors))
        order.append(selector);
    for (QPushButton *button : std::as_const(m_recordButtons))
        order.append(button);
    order += m_midiStrip->keyboardOrder();
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void Form1::followEditor()
{
    connect(&m_editor, &editor::Editor::padSelectionsChanged, this, &Form1::showPadSelections);
    connect(&m_editor, &editor::Editor::chosenSetupChanged, this, &Form1::showChosenSetup);
    connect(&m_editor, &editor::Editor::statusChanged, m_status, &QLabel::setText);
    connect(&m_editor, &editor::Editor::filemessageChanged, m_filemessage, &QLabel::setText);
    connect(&m_editor, &editor::Editor::nameBoxTextChanged, this, [this](const QString &text) {
        // Leaves the cursor alone while the user is typing the same text.
        if (m_namebox->text() != text)
            m_namebox->setText(text);
    });
    connect(&m_colours, &editor::Colours::HalvorocolorChanged, this, &Form1::showHalvorocolor);
    connect(&m_filePanel, &editor::FilePanel::drivesChanged, this, &Form1::showDrives);
    connect(&m_filePanel, &editor::FilePanel::currentDriveChanged, this, [this](int index) {
        const QSignalBlocker quiet(m_drvDriver);
        m_drvDriver->setCurrentIndex(index);
    });
    connect(&m_filePanel, &editor::FilePanel::folderRowsChanged, this, &Form1::showFolderRows);
    connect(&m_filePanel, &editor::FilePanel::filesChanged, this, &Form1::showFiles);

    m_status->setText(m_editor.Status());
    m_filemessage->setText(m_editor.filemessage());
    showPadSelections();
    showChosenSetup(m_editor.chosenSetup());
}

void Form1::Help_Click()
{
    if (!m_helpWindow) {
        // No parent: the help window is a window of its own, not owned by this one.
        m_helpWindow = new formhelp;
        m_helpWindow->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_helpWindow->show();
    m_helpWindow->raise();
    m_helpWindow->activateWindow();
}

void Form1::Quit_Click()
{
    QApplication::closeAllWindows();
    QApplication::quit();
}

void Form1::showHalvorocolor()
{
    QPalette fill = m_halvorocolor->palette();
    fill.setColor(QPalette::Window, ToColor(m_colours.Halvorocolor()));
    m_halvorocolor->setPalette(fill);
}

void Form1::showPadSelections()
{
    // setCurrentIndex raises no `activated`, so nothing flows back.
    for (qsizetype s = 0; s < m_padSelectors.size(); ++s)
        m_padSelectors[s]->setCurrentIndex(m_editor.padSelection(m_padIndexes[s]));
}

void Form1::showChosenSetup(int index)
{
    m_followingEditor = true;
    for (qsizetype i = 0; i < m_setupButtons.size(); ++i) {
        QPushButton *button = m_setupButtons[i];
        button->setChecked(i == index);
        // A pressed-in face alone is hard to tell apart at a glance; the
        // setup on the pads is the one to find quickly.
        QFont font = button->font();
        font.setBold(i == index);
        button->setFont(font);
    }
    m_followingEditor = false;
}

void Form1::showDrives()
{
    const QSignalBlocker quiet(m_drvDriver);
    m_drvDriver->clear();
    m_drvDriver->addItems(m_filePanel.driveNames());
    m_drvDriver->setCurrentIndex(m_filePanel.currentDrive());
}

void Form1::showFolderRows()
{
    m_dirDirectoryList->clear();
    const QList<editor::FolderRow> &rows = m_filePanel.folderRows();
    const int shown = m_filePanel.shownFolderRow();

    // Each row hangs under the nearest row above it that is one level up.
    QList<QTreeWidgetItem *> lastAtDepth;
    QTreeWidgetItem *shownItem = nullptr;
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const editor::FolderRow &row = rows[r];
        const qsizetype depth = qMax(0, row.depth);
        QTreeWidgetItem *item = nullptr;
        if (depth == 0 || lastAtDepth.size() < depth)
            item = new QTreeWidgetItem(m_dirDirectoryList);
        else
            item = new QTreeWidgetItem(lastAtDepth[depth - 1]);
        lastAtDepth.resize(qMin(depth, lastAtDepth.size()));
        lastAtDepth.append(item);

        item->setText(0, row.name);
        item->setToolTip(0, row.path);
        item->setData(0, Qt::UserRole, static_cast<int>(r));
        item->setIcon(0, r <= shown ? m_openFolderIcon : m_closedFolderIcon);
        if (r == shown)
            shownItem = item;
    }
    m_dirDirectoryList->expandAll();
    if (shownItem)
        m_dirDirectoryList->setCurrentItem(shownItem);
    scrollToShownFolder();
}

void Form1::scrollToShownFolder()
{
    // The list is short: the shown folder goes to the top, so its subfolders,
    // the places to go next, are the rows in sight.
    if (QTreeWidgetItem *shown = m_dirDirectoryList->currentItem())
        m_dirDirectoryList->scrollToItem(shown, QAbstractItemView::PositionAtTop);
}

void Form1::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A list that has never been shown has no scroll range yet.
    scrollToShownFolder();
}

void Form1::showFiles()
{
    m_fillingFiles = true;
    m_filFileList->clear();
    m_filFileList->addItems(m_filePanel.files());
    m_fillingFiles = false;
}

void Form1::openFolderRow(int row)
{
    m_filePanel.openFolderRow(row);
}

bool Form1::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_dirDirectoryList && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_dirDirectoryList->currentItem()) {
            openFolderRow(m_dirDirectoryList->currentItem()->data(0, Qt::UserRole).toInt());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace ui
