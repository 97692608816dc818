#include "ui/mainwindow/form1.h"

// lib
#include "artwork/artwork.h"
#include "dump/dumptext.h"
#include "editor/colours.h"
#include "editor/editor.h"
#include "editor/filepanel.h"
#include "editor/messages.h"
#include "editor/notelist.h"
#include "editor/setuptable.h"
#include "editor/soundchoice.h"
#include "editor/soundfit.h"
#include "editor/soundnames.h"
#include "play/kitplay.h"
#include "ui/help/formhelp.h"
#include "ui/hits/hitswindow.h"
#include "ui/mainwindow/filepanelview.h"
#include "ui/mainwindow/midistrip.h"
#include "ui/mainwindow/nosoundmarks.h"
#include "ui/mainwindow/playedpads.h"
#include "ui/mainwindow/setupbuttonmarks.h"
#include "ui/mainwindow/soundsrow.h"
#include "ui/shared/accessiblewords.h"
#include "ui/shared/commandbutton.h"
#include "ui/shared/geometry.h"
#include "ui/shared/windowaccessible.h"
#include "ui/shared/windowfont.h"
#include "ui/widgets/colourbutton.h"
#include "ui/widgets/controlgroup.h"
#include "ui/widgets/messageline.h"
#include "ui/widgets/padselector.h"
#include "ui/widgets/picture.h"
#include "ui/widgets/setupbutton.h"

// Qt
#include <QApplication>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStandardItemModel>

// Std
#include <utility>

namespace ui {

namespace {

const QString kInstrumentArt = QStringLiteral(":/artwork/instrument.svg");
const QString kLogoArt = QStringLiteral(":/artwork/logo.svg");
const QString kIconArt = QStringLiteral(":/artwork/icon.svg");
const QString kRecordRedArt = QStringLiteral(":/artwork/record-red.svg");
const QString kRecordGreenArt = QStringLiteral(":/artwork/record-green.svg");

QColor ToColor(editor::ColourValue value)
{
    return QColor(editor::Red(value), editor::Green(value), editor::Blue(value));
}

// A label drawn over the window's own colour, so it hides what lies under it.
// A screen reader reads it by its text.
void SetUpLabel(QLabel *label, const QString &name, const geometry::Place &place)
{
    label->setObjectName(name);
    label->setGeometry(geometry::ToPixels(place));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setAutoFillBackground(true);
}

QLabel *MakeLabel(const QString &name, const QString &text, const geometry::Place &place, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    SetUpLabel(label, name, place);
    return label;
}

MessageLine *MakeMessageLine(const QString &name, const geometry::Place &place, QWidget *parent)
{
    auto *line = new MessageLine(parent);
    SetUpLabel(line, name, place);
    SetAccessibleWords(*line, WordsFor(name.toStdString()));
    return line;
}

QLabel *MakePicture(const QString &name, const QPixmap &pixmap, const geometry::Place &place, QWidget *parent)
{
    auto *picture = new Picture(pixmap, parent);
    picture->setObjectName(name);
    SetAccessibleWords(*picture, WordsFor(name.toStdString()));
    picture->setGeometry(geometry::ToPixels(place));
    return picture;
}

QString ArrayName(const char *control, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(control)).arg(index);
}

} // namespace

Form1::Form1(editor::Messages &messages, editor::Editor &editor, editor::SetupTable &setupTable,
             editor::FilePanel &filePanel, editor::Colours &colours, transfer::MidiTransfer &midiTransfer,
             midi::PortChoices &ports, play::KitPlay &kit, editor::SoundChoice &sounds, const OverviewParts &overview,
             QWidget *parent)
    : QWidget(parent)
    , m_messages(messages)
    , m_editor(editor)
    , m_setupTable(setupTable)
    , m_filePanel(filePanel)
    , m_colours(colours)
    , m_kit(kit)
    , m_overviewParts(overview)
{
    setObjectName(QStringLiteral("Form1"));
    ShowAsWindow(*this);
    setWindowTitle(QStringLiteral("VELKARO: Halvoro Editor"));
    setAccessibleName(MainWindowWords());
    setWindowIcon(QIcon(RenderPicture(kIconArt, geometry::kIconPicture)));
    ApplyWindowLook(*this);
    resize(geometry::ClientSize(geometry::kForm1Client));

    // Creation order is stacking order: pictures and labels first, so every
    // control lies on top of them and stays usable.
    createPictures();
    createSetupButtons();
    createPadSelectors(sounds.names());
    createColourButtons();
    createFilePanel();
    createCommandButtons();
    m_midiStrip = new MidiStrip(midiTransfer, ports, kit, this);
    connect(m_midiStrip, &MidiStrip::hitsAsked, this, &Form1::HitLog_Click);
    // Learn gives its note to the pad selector this window has in focus, also
    // while the hits window is the active one.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (!now || now->window() != this)
            return;
        const qsizetype selector = m_padSelectors.indexOf(qobject_cast<PadSelector *>(now));
        m_kit.learner().setFocusedPad(selector < 0 ? -1 : m_padIndexes.value(selector, -1));
    });
    connect(&m_kit.learner(), &play::NoteLearner::learned, this, [this](int pad, int note) {
        if (const qsizetype selector = m_padIndexes.indexOf(pad); selector >= 0)
            m_padSelectors[selector]->setCurrentIndex(note);
    });
    new PlayedPads(QList<QComboBox *>(m_padSelectors.begin(), m_padSelectors.end()), m_padIndexes, kit, this);
    m_soundsRow = new SoundsRow(sounds, this);
    connect(m_soundsRow, &SoundsRow::fitClicked, this, &Form1::FitSetup_Click);
    createOverview();
    setKeyboardOrder();
    followEditor();
    // A dump dropped from a file manager opens as one named on the command line.
    setAcceptDrops(true);

    m_quit->setFocus();
}

Form1::~Form1()
{
    // The help window has no owner; it must not outlive the program's window.
    delete m_helpWindow.data();
    delete m_overviewWindow.data();
    delete m_hitsWindow.data();
}

void Form1::createPictures()
{
    m_halvorocolor = new QWidget(this);
    m_halvorocolor->setObjectName(QStringLiteral("Halvorocolor"));
    SetAccessibleWords(*m_halvorocolor, WordsFor("Halvorocolor"));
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
    m_filemessage = MakeMessageLine(QStringLiteral("filemessage"), geometry::kFilemessage, this);
    m_status = MakeMessageLine(QStringLiteral("Status"), geometry::kStatus, this);
    // The overview's status line shows the same messages: these two say them.
    m_filemessage->announceMessages();
    m_status->announceMessages();
}

void Form1::createSetupButtons()
{
    m_recordIcon = QIcon(RenderPicture(kRecordRedArt, geometry::kRecordPicture));
    m_recordingIcon = QIcon(RenderPicture(kRecordGreenArt, geometry::kRecordPicture));

    // The buttons keep one of them down by following the editor's chosen
    // setup rather than through an exclusive QButtonGroup: Tab enters such a
    // group only at its checked button, and every setup button must be
    // reachable with Tab. A screen reader still hears one group of radio
    // buttons (SetupButton).
    auto *setups = new ControlGroup(SetupGroupWords(), *this);
    for (int i = 0; i < geometry::kSetupCount; ++i) {
        auto *setup = new SetupButton(QStringLiteral("Setup %1").arg(i + 1), *setups, this);
        SetUpCommandButton(*setup, ArrayName("Option1", i), {geometry::ToPixels(geometry::Option1(i)), SetupWords(i)});
        // `clicked` comes from the user alone, never from showChosenSetup's
        // setChecked, so nothing flows back.
        connect(setup, &QPushButton::clicked, this, [this, i](bool checked) {
            if (checked)
                Option1_Click(i);
            // Also puts a chosen button pressed a second time back down.
            showChosenSetup(m_editor.chosenSetup());
        });
        m_setupButtons.append(setup);
    }

    for (int i = 0; i < geometry::kSetupCount; ++i) {
        QPushButton *record = MakeCommandButton(ArrayName("Command9", i), QString(), this,
                                                {geometry::ToPixels(geometry::Command9(i)), RecordWords(i)});
        record->setIcon(m_recordIcon);
        record->setIconSize(geometry::kRecordPicture);
        record->setToolTip(QStringLiteral("Press To Record To This Setup"));
        // Green only while held down, red again as soon as it is let go.
        connect(record, &QPushButton::pressed, record, [this, record] { record->setIcon(m_recordingIcon); });
        connect(record, &QPushButton::released, record, [this, record] { record->setIcon(m_recordIcon); });
        connect(record, &QPushButton::clicked, this, [this, i] { Command9_Click(i); });
        m_recordButtons.append(record);
    }
}

void Form1::createPadSelectors(const editor::SoundNames &names)
{
    // One model for all 24 lists: the texts are made once, not 24 times.
    // Each entry is spoken as words, without the blank a few end in.
    m_noteModel = new QStandardItemModel(this);
    for (int v = 0; v < editor::kNoteCount; ++v) {
        const QString entry = QString::fromStdString(names.entry(v));
        auto *item = new QStandardItem(entry);
        item->setData(QString::fromStdString(names.entryWords(v)), Qt::AccessibleTextRole);
        m_noteModel->appendRow(item);
        m_noteEntries.append(entry);
    }

    for (const geometry::NamedPlace &pad : geometry::kPadSelectors) {
        const QString name = QString::fromLatin1(pad.name.data(), static_cast<qsizetype>(pad.name.size()));
        const int padIndex = dump::PadIndex(pad.name);
        auto *selector = new PadSelector(this);
        selector->setObjectName(name);
        SetAccessibleWords(*selector, PadWords(pad.name));
        selector->setToolTip(name);
        selector->setGeometry(geometry::ToPixels(pad.place));
        selector->setModel(m_noteModel);
        selector->setCurrentIndex(-1);
        // A list shows text only once it has a note or is opened: the font
        // that fits every note waits until then.
        connect(selector, &QComboBox::currentIndexChanged, this, &Form1::fitPadFont);
        connect(selector, &PadSelector::aboutToShowPopup, this, &Form1::fitPadFont);
        // Only the user's own choice reaches the editor, never a shown setup.
        connect(selector, &QComboBox::activated, this,
                [this, padIndex](int entry) { m_editor.setPadSelection(padIndex, entry); });
        m_padSelectors.append(selector);
        m_padIndexes.append(padIndex);
    }
    m_noSoundMarks = new NoSoundMarks(QList<QComboBox *>(m_padSelectors.begin(), m_padSelectors.end()), *this);
    m_noSoundMarks->showNames(names);
}

void Form1::createColourButtons()
{
    for (int n = 1; n <= editor::kColourButtonCount; ++n) {
        const auto slot = static_cast<std::size_t>(n - 1);
        auto *button = new ColourButton(ToColor(editor::kColourValues[slot]), this);
        SetUpCommandButton(*button, QStringLiteral("Command%1").arg(n),
                           {geometry::ToPixels(geometry::kColourButtons[slot]), ColourButtonWords(n)});
        connect(button, &QPushButton::clicked, this, [this, n] { Command_Click(n); });
        m_colourButtons.append(button);
    }
}

void Form1::createFilePanel()
{
    m_filePanelView = new FilePanelView(m_filePanel, *this);

    m_namebox = new QLineEdit(this);
    m_namebox->setObjectName(QStringLiteral("Namebox"));
    SetAccessibleWords(*m_namebox, WordsFor("Namebox"));
    m_namebox->setGeometry(geometry::ToPixels(geometry::kNamebox));
    // A file dropped here opens like one dropped anywhere else on the window,
    // rather than pasting its address into the name.
    m_namebox->setAcceptDrops(false);
    connect(m_namebox, &QLineEdit::textEdited, &m_editor, &editor::Editor::setNameBoxText);

    m_namebox->setText(m_editor.nameBoxText());
}

void Form1::createCommandButtons()
{
    m_cmdLoad = MakeCommandButton(QStringLiteral("cmdLoad"), QStringLiteral("&Load"), this,
                                  {geometry::ToPixels(geometry::kCmdLoad)});
    m_save = MakeCommandButton(QStringLiteral("Save"), QStringLiteral("&Save"), this,
                               {geometry::ToPixels(geometry::kSave)});
    m_help = MakeCommandButton(QStringLiteral("Help"), QStringLiteral("&Help"), this,
                               {geometry::ToPixels(geometry::kHelp)});
    m_quit = MakeCommandButton(QStringLiteral("Quit"), QStringLiteral("&Quit"), this,
                               {geometry::ToPixels(geometry::kQuit)});
    connect(m_cmdLoad, &QPushButton::clicked, this, &Form1::cmdLoad_Click);
    connect(m_save, &QPushButton::clicked, this, &Form1::Save_Click);
    connect(m_help, &QPushButton::clicked, this, &Form1::Help_Click);
    connect(m_quit, &QPushButton::clicked, this, &Form1::Quit_Click);
}

void Form1::createOverview()
{
    new SetupButtonMarks(m_setupButtons, m_setupTable, this);
    m_overview = MakeCommandButton(QStringLiteral("Overview"), QStringLiteral("&Overview"), this,
                                   {geometry::ToPixels(geometry::kOverview)});
    connect(m_overview, &QPushButton::clicked, this, &Form1::Overview_Click);
}

void Form1::setKeyboardOrder()
{
    QList<QWidget *> order = {m_quit};
    order.append(m_filePanelView->controls());
    order.append({m_cmdLoad, m_save, m_help});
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
    order += m_soundsRow->keyboardOrder();
    order.append(m_overview);
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void Form1::followEditor()
{
    connect(&m_editor, &editor::Editor::padSelectionsChanged, this, &Form1::showPadSelections);
    connect(&m_editor, &editor::Editor::chosenSetupChanged, this, &Form1::showChosenSetup);
    connect(&m_messages, &editor::Messages::statusChanged, m_status, &MessageLine::setMessage);
    connect(&m_messages, &editor::Messages::fileLineChanged, m_filemessage, &MessageLine::setMessage);
    connect(&m_editor, &editor::Editor::nameBoxTextChanged, this, [this](const QString &text) {
        // Leaves the cursor alone while the user is typing the same text.
        if (m_namebox->text() != text)
            m_namebox->setText(text);
    });
    connect(&m_colours, &editor::Colours::bodyColourChanged, this, &Form1::showHalvorocolor);

    m_status->setMessage(m_messages.status());
    m_filemessage->setMessage(m_messages.fileLine());
    showPadSelections();
    showChosenSetup(m_editor.chosenSetup());
}

void Form1::Option1_Click(int Index)
{
    m_editor.showSetup(Index);
}

void Form1::Command9_Click(int Index)
{
    m_editor.recordSetup(Index);
}

void Form1::Command_Click(int number)
{
    m_colours.chooseColour(number);
}

void Form1::cmdLoad_Click()
{
    m_editor.load();
}

void Form1::Save_Click()
{
    m_editor.save();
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

void Form1::Overview_Click()
{
    if (!m_overviewWindow) {
        // Like the help window: a window of its own, gone when closed.
        m_overviewWindow = new Overview(m_overviewParts);
        m_overviewWindow->setAttribute(Qt::WA_DeleteOnClose);
        connect(m_overviewWindow, &Overview::hitsAsked, this, &Form1::HitLog_Click);
    }
    m_overviewWindow->show();
    m_overviewWindow->raise();
    m_overviewWindow->activateWindow();
}

void Form1::HitLog_Click()
{
    if (!m_hitsWindow) {
        // Like the overview: a window of its own; the log lives on without it.
        m_hitsWindow = new HitsWindow(m_kit.hits(), m_setupTable, m_editor);
        m_hitsWindow->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_hitsWindow->show();
    m_hitsWindow->raise();
    m_hitsWindow->activateWindow();
}

void Form1::Quit_Click()
{
    QApplication::closeAllWindows();
    QApplication::quit();
}

void Form1::FitSetup_Click()
{
    if (editor::ProposeFit(m_messages, m_editor, m_overviewParts.comparison, m_setupTable.soundNames()))
        Overview_Click();
}

void Form1::showSoundNames(const editor::SoundNames &names)
{
    // The items change in place: every selector keeps its entry, and no
    // `activated` comes of it, so nothing reaches the editor. The 24 lists
    // and their open lists hear of all 128 at once, not 256 times over.
    {
        const QSignalBlocker quiet(m_noteModel);
        for (int v = 0; v < editor::kNoteCount; ++v) {
            QStandardItem *item = m_noteModel->item(v);
            m_noteEntries[v] = QString::fromStdString(names.entry(v));
            item->setText(m_noteEntries[v]);
            item->setData(QString::fromStdString(names.entryWords(v)), Qt::AccessibleTextRole);
        }
    }
    emit m_noteModel->dataChanged(m_noteModel->index(0, 0), m_noteModel->index(editor::kNoteCount - 1, 0));
    for (PadSelector *selector : std::as_const(m_padSelectors))
        selector->textsChanged();
    // A font fitted to the old texts may cut the new ones.
    if (std::exchange(m_padFontFitted, false))
        fitPadFont();
    m_noSoundMarks->showNames(names);
}

void Form1::showHalvorocolor()
{
    QPalette fill = m_halvorocolor->palette();
    fill.setColor(QPalette::Window, ToColor(m_colours.bodyColour()));
    m_halvorocolor->setPalette(fill);
    m_halvorocolor->setAccessibleName(DrumColourWords(m_colours.bodyColour()));
}

void Form1::fitPadFont()
{
    if (m_padFontFitted)
        return;
    m_padFontFitted = true;
    // Every selector has the same size and texts: measure once, set on all.
    // From the window's own font, which a font narrowed for a map's longer
    // names must not stand in for.
    const PadSelector &first = *m_padSelectors.first();
    const QFont font = PadSelector::FittingFont(this->font(), m_noteEntries, first.textWidth());
    for (PadSelector *selector : std::as_const(m_padSelectors))
        selector->setFont(font);
}

void Form1::showPadSelections()
{
    // setCurrentIndex raises no `activated`, so nothing flows back.
    for (qsizetype s = 0; s < m_padSelectors.size(); ++s)
        m_padSelectors[s]->setCurrentIndex(m_editor.padSelection(m_padIndexes[s]));
}

void Form1::showChosenSetup(int index)
{
    for (qsizetype i = 0; i < m_setupButtons.size(); ++i) {
        QPushButton *button = m_setupButtons[i];
        button->setChecked(i == index);
        // A pressed-in face alone is hard to tell apart at a glance; the
        // setup on the pads is the one to find quickly.
        QFont font = button->font();
        font.setBold(i == index);
        button->setFont(font);
    }
}

void Form1::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_filePanelView->scrollToShownFolder();
}

void Form1::dragEnterEvent(QDragEnterEvent *event)
{
    if (!files::LocalFilePaths(event->mimeData()->urls()).isEmpty())
        event->acceptProposedAction();
}

void Form1::dropEvent(QDropEvent *event)
{
    m_filePanel.openFiles(files::LocalFilePaths(event->mimeData()->urls()));
    event->acceptProposedAction();
}

} // namespace ui
