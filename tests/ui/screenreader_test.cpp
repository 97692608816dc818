// lib
#include "dump/dumptext.h"
#include "editor/colours.h"
#include "editor/editor.h"
#include "editor/notelist.h"
#include "tests/support/fixturedump.h"
#include "tests/support/fixturefile.h"
#include "tests/support/program.h"
#include "tests/support/programinfolder.h"
#include "ui/help/formhelp.h"
#include "ui/mainwindow/form1.h"
#include "ui/widgets/announcer.h"
#include "ui/widgets/portlist.h"

// Qt
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

using testsupport::FixtureDumpFile;
using testsupport::FixtureNote;
using testsupport::Program;
using testsupport::WriteFile;

// What a screen reader reads of a control: it goes through the same
// interfaces the platform's accessibility bridge hands on.
struct Heard
{
    QString name;
    int role = 0;
    QString value;
    QString description;
};

Heard HeardFrom(QObject *object)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(object);
    if (!iface)
        return {};
    return {iface->text(QAccessible::Name), static_cast<int>(iface->role()), iface->text(QAccessible::Value),
            iface->text(QAccessible::Description)};
}

// The names of the labels that name a control (Qt's Label relation, which
// the bridge hands on as labelled-by).
QStringList LabelsOf(QObject *object)
{
    QStringList names;
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(object);
    for (const auto &relation : iface->relations(QAccessible::Label))
        names << relation.first->text(QAccessible::Name);
    return names;
}

// Every accessibility event, with what a screen reader asking right then
// would read as the source's description: the bridge hands the event on and
// the reader asks for the text when it gets it.
struct Announcement
{
    QObject *source = nullptr;
    QAccessible::Event type = QAccessible::InvalidEvent;
    QString description;
    int child = -1;
    // For a text inserted or removed, the text and where.
    QString text;
    int position = -1;
    // For a notification shown, the text of the labels in it, which is what
    // a screen reader reads of a notification.
    QString notified;
};
QList<Announcement> g_announcements;

void RecordAnnouncement(QAccessibleEvent *event)
{
    QAccessibleInterface *iface = event->accessibleInterface();
    Announcement announcement{event->object(), event->type(), iface ? iface->text(QAccessible::Description) : QString(),
                              event->child(),  QString(),     -1,
                              QString()};
    if (event->type() == QAccessible::TextInserted) {
        const auto *inserted = static_cast<QAccessibleTextInsertEvent *>(event);
        announcement.text = inserted->textInserted();
        announcement.position = inserted->changePosition();
    } else if (event->type() == QAccessible::TextRemoved) {
        const auto *removed = static_cast<QAccessibleTextRemoveEvent *>(event);
        announcement.text = removed->textRemoved();
        announcement.position = removed->changePosition();
    }
    if (iface && iface->role() == QAccessible::Notification && event->type() == QAccessible::ObjectShow) {
        QStringList labels;
        for (int i = 0; i < iface->childCount(); ++i)
            if (iface->child(i)->role() == QAccessible::StaticText)
                labels << iface->child(i)->text(QAccessible::Name);
        announcement.notified = labels.join(QLatin1Char(' '));
    }
    g_announcements.append(announcement);
}

// What each showing of a line's notification said, in order.
QStringList NotifiedBy(QObject *line)
{
    auto *announcer = line->findChild<ui::Announcer *>();
    if (!announcer)
        return {"(no announcer)"};
    QStringList said;
    for (const Announcement &announcement : std::as_const(g_announcements))
        if (announcement.source == announcer && announcement.type == QAccessible::ObjectShow)
            said << announcement.notified;
    return said;
}

// Lets what a command queued run: the end of one command as a user gives it.
void FinishCommand()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// The focus moves a screen reader is told of, in order, while the key is
// pressed on the widget and the command it starts runs.
QList<Announcement> FocusToldOnKey(QWidget *widget, Qt::Key key)
{
    g_announcements.clear();
    QAccessible::installUpdateHandler(RecordAnnouncement);
    QTest::keyClick(widget, key);
    FinishCommand();
    QAccessible::installUpdateHandler(nullptr);
    QList<Announcement> focus;
    for (const Announcement &announcement : std::as_const(g_announcements))
        if (announcement.type == QAccessible::Focus)
            focus << announcement;
    return focus;
}

// The descriptions announced for that line, in order.
QStringList AnnouncedBy(QObject *line)
{
    QStringList said;
    for (const Announcement &announcement : std::as_const(g_announcements))
        if (announcement.source == line && announcement.type == QAccessible::DescriptionChanged)
            said << announcement.description;
    return said;
}

} // namespace

class ScreenReaderTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void everyKindOfControlIsHeardInWords_data();
    void everyKindOfControlIsHeardInWords();
    void noVisibleControlSpeaksItsDesignName();
    void colourButtonsAndTheBodySayTheColour();
    void padsAreNamedByTheirLabelAndReadTheirNote();
    void messageLinesReadTheOutcome_data();
    void messageLinesReadTheOutcome();
    void helpWindowTextsAreReadable();
    void windowsAreWindowsNamedInWords_data();
    void windowsAreWindowsNamedInWords();
    void setupButtonsAreOneGroupOfRadioButtons();
    void everyChildOfTheWindowNamesTheWindowAsParent();
    void fileListIsNamedByItsLabelAndHoldsItsFiles();
    void listsShowTheirEntryAsSelectedText_data();
    void listsShowTheirEntryAsSelectedText();
    void listsTellOfANewEntryWhereTheFocusIs();
    void overviewTableTellsOfTheCellUnderTheCursorLast();
    void messageLinesAnnounceEveryMessage();
    void outcomesAreNotifiedOncePerCommand();
    void notificationsPaintNothing();
    void fileListTellsOfTheFileUnderTheCursorLast();

private:
    testsupport::ProgramInFolder m_program;
};

void ScreenReaderTest::init()
{
    QVERIFY(m_program.start());
}

void ScreenReaderTest::cleanup()
{
    m_program.stop();
    for (QWidget *window : QApplication::topLevelWidgets())
        if (qobject_cast<ui::formhelp *>(window))
            delete window;
}

void ScreenReaderTest::everyKindOfControlIsHeardInWords_data()
{
    // clang-format off
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("description");

    // A window, which the bridge hands on as a frame; its name comes with
    // the window's activation.
    QTest::newRow("window") << "Form1"
                            << "Velkaro, Halvoro editor" << int(QAccessible::Window) << ""
                            << "";
    QTest::newRow("command button") << "cmdLoad"
                                    << "Load" << int(QAccessible::Button) << ""
                                    << "Loads the dump named in the file name box";
    // One setup is shown at a time: a radio button, its state read too.
    QTest::newRow("setup button") << "Option1(2)"
                                  << "Setup 3" << int(QAccessible::RadioButton) << ""
                                  << "";
    QTest::newRow("record button") << "Command9(2)"
                                   << "Record into setup 3" << int(QAccessible::Button) << ""
                                   << "Writes the notes on the pads into setup 3 at once; there is no undo";
    QTest::newRow("toggle button") << "Listen"
                                   << "Listen to the pads" << int(QAccessible::CheckBox) << ""
                                   << "Lights and names on the status line each pad struck on the chosen MIDI input";
    QTest::newRow("window opener") << "HitLog"
                                   << "Hit log" << int(QAccessible::Button) << ""
                                   << "Opens the hits window: every pad struck, double triggers and crosstalk flagged";
    QTest::newRow("toggle that keeps the focus") << "Learn"
                                                 << "Learn a note" << int(QAccessible::CheckBox) << ""
                                                 << "The next note from MIDI in becomes the note of the pad selector in focus";
    QTest::newRow("colour button") << "Command6"
                                   << "Brown" << int(QAccessible::Button) << ""
                                   << "Colour the drum brown";
    // No entry chosen: the value says so, and the name falls back to the
    // pad's own; the description is the tool tip.
    QTest::newRow("pad selector") << "T1"
                                  << "Pad T1" << int(QAccessible::ComboBox) << "No note chosen"
                                  << "T1";
    QTest::newRow("port list, empty at start") << "PlayToPorts"
                                               << "MIDI port to play notes to" << int(QAccessible::ComboBox)
                                               << "No port chosen"
                                               << "Where the note chosen on a pad is played";
    QTest::newRow("input list, empty at start") << "MidiInputPorts"
                                                << "MIDI input port" << int(QAccessible::ComboBox) << "No port chosen"
                                                << "";
    QTest::newRow("output list, empty at start") << "MidiOutputPorts"
                                                 << "MIDI output port" << int(QAccessible::ComboBox)
                                                 << "No port chosen"
                                                 << "";
    // Its entry is its name, as the drive list's; the label beside it says
    // what it is for (below).
    QTest::newRow("channel list") << "PlayChannel"
                                  << "10" << int(QAccessible::ComboBox) << "10"
                                  << "Drums are usually on channel 10";
    QTest::newRow("sound map list") << "soundsList"
                                    << "General MIDI" << int(QAccessible::ComboBox) << "General MIDI"
                                    << "The sampler whose sound names the pads show; General MIDI names them by default";
    QTest::newRow("fit button") << "fitSetup"
                                << "Fit setup to the map" << int(QAccessible::Button) << ""
                                << "Proposes for each pad of the shown setup the map's note for the same kind of "
                                   "drum, shown in the overview; nothing changes until it is taken";
    QTest::newRow("drive list") << "drvDriver"
                                << "/" << int(QAccessible::ComboBox) << "/"
                                << "The drive whose folders the folder list shows";
    QTest::newRow("folder list") << "DirDirectoryList"
                                 << "Folders" << int(QAccessible::Tree) << "Folders"
                                 << "Enter or a double-click opens a folder and lists its files";
    QTest::newRow("file list") << "filFileList"
                               << "Files" << int(QAccessible::List) << ""
                               << "Choosing a file puts its name in the file name box; a double-click loads it";
    QTest::newRow("name box") << "Namebox"
                              << "File name" << int(QAccessible::EditableText) << ""
                              << "Load reads and Save writes this file in the folder of the file list";
    QTest::newRow("picture") << "Image3"
                             << "Picture of the Halvoro" << int(QAccessible::Graphic) << ""
                             << "The instrument with its 24 pads; a pad selector lies near each pad";
    QTest::newRow("logo") << "Image2"
                          << "Velkaro logo" << int(QAccessible::Graphic) << ""
                          << "";
    QTest::newRow("colour fill") << "Halvorocolor"
                                 << "Drum colour: dark red" << int(QAccessible::Client) << ""
                                 << "The colour of the instrument's body, set by the eight colour buttons";
    QTest::newRow("label") << "Label1"
                           << "Drum Color:" << int(QAccessible::StaticText) << ""
                           << "";
    QTest::newRow("status line, empty at start") << "Status"
                                                 << "Status line" << int(QAccessible::StaticText) << "empty"
                                                 << "empty";
    QTest::newRow("file line, empty at start") << "filemessage"
                                               << "File line" << int(QAccessible::StaticText) << "empty"
                                               << "empty";
    // clang-format on
}

void ScreenReaderTest::everyKindOfControlIsHeardInWords()
{
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(int, role);
    QFETCH(QString, value);
    QFETCH(QString, description);

    QObject *object = control == m_program->form.objectName() ? &m_program->form : m_program->find<QWidget>(control);
    QVERIFY(object);
    QCOMPARE(object->objectName(), control);
    const Heard heard = HeardFrom(object);
    QCOMPARE(heard.name, name);
    QCOMPARE(heard.role, role);
    QCOMPARE(heard.value, value);
    QCOMPARE(heard.description, description);
}

void ScreenReaderTest::noVisibleControlSpeaksItsDesignName()
{
    // A control added without words would speak "Command10" or nothing.
    const QStringList wordsAreTheDesignName = {"Save", "Help", "Quit", "Overview"};
    m_program->showAndActivate();
    // The window's own controls, then those the MIDI strip and its second
    // row hold.
    QList<QWidget *> controls = m_program->form.findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    QWidget *strip = m_program->find<QWidget>(QStringLiteral("MidiStrip"));
    QVERIFY(strip);
    controls += strip->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    QWidget *playRow = m_program->find<QWidget>(QStringLiteral("PlayRow"));
    QVERIFY(playRow);
    controls += playRow->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    QWidget *soundsRow = m_program->find<QWidget>(QStringLiteral("SoundsRow"));
    QVERIFY(soundsRow);
    controls += soundsRow->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    int heard = 0;
    for (QWidget *control : std::as_const(controls)) {
        if (!control->isVisible())
            continue;
        const QString name = HeardFrom(control).name;
        QVERIFY2(!name.isEmpty(), qPrintable(control->objectName()));
        if (!wordsAreTheDesignName.contains(control->objectName()))
            QVERIFY2(name != control->objectName(), qPrintable(name));
        ++heard;
    }
    // ... and the strip itself with its two labels, two lists and two
    // buttons, the second row with its two labels, two lists, Listen, Hit
    // log and Learn, and the sounds row with its label, list and two buttons.
    QCOMPARE(heard, 7 + 16 + 16 + 24 + 8 + 4 + 4 + 1 + 1 + 6 + 1 + 7 + 1 + 4);
}

void ScreenReaderTest::colourButtonsAndTheBodySayTheColour()
{
    // Each face's colour in words, and the body says the colour it took.
    const QStringList colours = {"Red",   "Dark grey", "Light grey",  "Pale yellow",
                                 "Peach", "Brown",     "Deep orange", "Blue"};
    auto *body = m_program->find<QWidget>("Halvorocolor");
    for (int n = 1; n <= editor::kColourButtonCount; ++n) {
        auto *button = m_program->find<QPushButton>(QStringLiteral("Command%1").arg(n));
        QCOMPARE(HeardFrom(button).name, colours[n - 1]);
        QCOMPARE(HeardFrom(button).description, QStringLiteral("Colour the drum ") + colours[n - 1].toLower());
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(HeardFrom(body).name, QStringLiteral("Drum colour: ") + colours[n - 1].toLower());
    }
}

void ScreenReaderTest::padsAreNamedByTheirLabelAndReadTheirNote()
{
    auto *t1 = m_program->find<QWidget>("T1");
    auto *drive = m_program->find<QWidget>("drvDriver");
    // On Linux a combo box speaks its entry as its name; what it is for comes
    // from the label naming it.
    QCOMPARE(LabelsOf(t1), QStringList{"Pad T1"});
    QCOMPARE(LabelsOf(drive), QStringList{"Drive"});
    // The lists of the MIDI strip, by the captions beside them, and no
    // hidden label besides.
    QCOMPARE(LabelsOf(m_program->find<QWidget>("MidiInputPorts")), QStringList{"MIDI in:"});
    QCOMPARE(LabelsOf(m_program->find<QWidget>("MidiOutputPorts")), QStringList{"MIDI out:"});
    QCOMPARE(LabelsOf(m_program->find<QWidget>("PlayToPorts")), QStringList{"Play to:"});
    QCOMPARE(LabelsOf(m_program->find<QWidget>("PlayChannel")), QStringList{"Channel:"});

    m_program->editor.setDumpText(testsupport::FixtureDump());
    QTest::mouseClick(m_program->find<QPushButton>("Option1(4)"), Qt::LeftButton);
    const QString note = QString::fromStdString(editor::NoteEntries()[FixtureNote(4, dump::PadIndex("T1"))]);
    const Heard heard = HeardFrom(t1);
    QCOMPARE(heard.value, note);
    QCOMPARE(heard.role, int(QAccessible::ComboBox));
    // With a note chosen the description is the tool tip again.
    QCOMPARE(heard.description, QStringLiteral("T1"));
    QCOMPARE(LabelsOf(t1), QStringList{"Pad T1"});
}

void ScreenReaderTest::messageLinesReadTheOutcome_data()
{
    // clang-format off
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("filemessage");

    QTest::newRow("load") << "load"
                          << "empty"
                          << "Sysex Loaded And Verified";
    QTest::newRow("refused save") << "save"
                                  << "NOTHING TO SAVE: NO DUMP LOADED"
                                  << "empty";
    QTest::newRow("recording") << "record"
                               << "RECORDED SETUP  3"
                               << "Sysex Loaded And Verified";
    // The file line is set below: it holds the path of the temporary folder.
    QTest::newRow("refused load, twice") << "load missing twice"
                                         << "CANNOT LOAD: FILE NOT FOUND"
                                         << "";
    // clang-format on
}

void ScreenReaderTest::messageLinesReadTheOutcome()
{
    QFETCH(QString, action);
    QFETCH(QString, status);
    QFETCH(QString, filemessage);
    Program &program = *m_program;
    QVERIFY(WriteFile(m_program.filePath("setups.txt"), FixtureDumpFile()));
    program.showAndActivate();
    auto *namebox = program.find<QLineEdit>("Namebox");
    auto press = [&program](const char *button) {
        QTest::mouseClick(program.find<QPushButton>(QLatin1String(button)), Qt::LeftButton);
    };

    if (action.startsWith("load missing")) {
        QTest::keyClicks(namebox, "missing.txt");
        press("cmdLoad");
        press("cmdLoad");
        filemessage = QStringLiteral("File Loading ") + m_program.filePath("missing.txt");
    } else if (action == "save") {
        press("Save");
    } else {
        QTest::keyClicks(namebox, "setups.txt");
        press("cmdLoad");
        if (action == "record")
            press("Command9(2)");
    }

    auto *statusLine = program.find<QLabel>("Status");
    auto *fileLine = program.find<QLabel>("filemessage");
    // What is read is what is shown, and the name stays what the line is.
    QCOMPARE(HeardFrom(statusLine).description, status);
    QCOMPARE(HeardFrom(statusLine).value, status);
    QCOMPARE(HeardFrom(statusLine).name, QStringLiteral("Status line"));
    QCOMPARE(HeardFrom(fileLine).description, filemessage);
    QCOMPARE(HeardFrom(fileLine).value, filemessage);
    QCOMPARE(HeardFrom(fileLine).name, QStringLiteral("File line"));
}

void ScreenReaderTest::helpWindowTextsAreReadable()
{
    m_program->form.Help_Click();
    ui::formhelp *help = nullptr;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (auto *found = qobject_cast<ui::formhelp *>(window))
            help = found;
    QVERIFY(help);
    const Heard window = HeardFrom(help);
    QCOMPARE(window.name, QStringLiteral("Velkaro help"));
    QCOMPARE(window.role, int(QAccessible::Window));

    const QList<QLabel *> labels = help->findChildren<QLabel *>();
    QCOMPARE(labels.size(), 7);
    for (QLabel *label : labels) {
        const Heard heard = HeardFrom(label);
        QCOMPARE(heard.name, label->text());
        QCOMPARE(heard.role, int(QAccessible::StaticText));
    }
    QVERIFY(HeardFrom(help->findChild<QLabel *>("Label3")).name.contains("There is no undo."));
}

void ScreenReaderTest::windowsAreWindowsNamedInWords_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("name");

    QTest::newRow("main window") << "Form1"
                                 << "Velkaro, Halvoro editor";
    QTest::newRow("help window") << "formhelp"
                                 << "Velkaro help";
    QTest::newRow("overview") << "Overview"
                              << "Velkaro overview";
}

void ScreenReaderTest::windowsAreWindowsNamedInWords()
{
    QFETCH(QString, window);
    QFETCH(QString, name);
    m_program->form.Help_Click();
    m_program->form.Overview_Click();
    QWidget *found = nullptr;
    for (QWidget *topLevel : QApplication::topLevelWidgets())
        if (topLevel->objectName() == window)
            found = topLevel;
    QVERIFY(found);
    // Orca takes only a window (a frame) for a window: it announces its
    // name when it becomes active and reads it as the title.
    const Heard heard = HeardFrom(found);
    QCOMPARE(heard.role, int(QAccessible::Window));
    QCOMPARE(heard.name, name);
    QCOMPARE(QAccessible::queryAccessibleInterface(found)->parent()->role(), QAccessible::Application);
}

void ScreenReaderTest::setupButtonsAreOneGroupOfRadioButtons()
{
    m_program->showAndActivate();
    m_program->editor.setDumpText(testsupport::FixtureDump());
    QTest::mouseClick(m_program->find<QPushButton>("Option1(4)"), Qt::LeftButton);
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(&m_program->form);
    QAccessibleInterface *group = nullptr;
    for (int i = 0; i < 16; ++i) {
        auto *button = m_program->find<QPushButton>(QStringLiteral("Option1(%1)").arg(i));
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(button);
        QCOMPARE(iface->role(), QAccessible::RadioButton);
        QVERIFY(iface->state().checkable);
        // Checked is the setup shown, and nothing else.
        QCOMPARE(bool(iface->state().checked), i == 4);
        QAccessibleInterface *parent = iface->parent();
        QVERIFY(parent);
        if (!group)
            group = parent;
        // All in the one group, in their order.
        QCOMPARE(parent, group);
        QCOMPARE(group->child(i), iface);
        QCOMPARE(group->indexOfChild(iface), i);
        QVERIFY(iface->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    }
    QCOMPARE(group->role(), QAccessible::Grouping);
    QCOMPARE(group->text(QAccessible::Name), QStringLiteral("Setups"));
    QCOMPARE(group->childCount(), 16);
    QCOMPARE(group->parent(), window);
    QVERIFY(
        group->rect().contains(QAccessible::queryAccessibleInterface(m_program->find<QWidget>("Option1(15)"))->rect()));

    // Pressed through the screen reader, a setup is shown as a click shows it.
    group->child(7)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(m_program->editor.chosenSetup(), 7);
    QVERIFY(group->child(7)->state().checked);
    QVERIFY(!group->child(4)->state().checked);
}

void ScreenReaderTest::everyChildOfTheWindowNamesTheWindowAsParent()
{
    // A screen reader walks the tree both ways; a child whose parent does
    // not list it, or lists it twice, sends it in circles.
    m_program->showAndActivate();
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(&m_program->form);
    QList<QAccessibleInterface *> seen;
    int groups = 0;
    for (int i = 0; i < window->childCount(); ++i) {
        QAccessibleInterface *child = window->child(i);
        QVERIFY(child);
        QCOMPARE(child->parent(), window);
        QCOMPARE(window->indexOfChild(child), i);
        QVERIFY(!seen.contains(child));
        seen << child;
        QVERIFY2(child->role() != QAccessible::RadioButton, qPrintable(child->text(QAccessible::Name)));
        groups += child->role() == QAccessible::Grouping ? 1 : 0;
    }
    QCOMPARE(groups, 1);
    // The window's widgets less the 16 setup buttons, plus their group.
    const auto widgets = m_program->form.findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    QCOMPARE(window->childCount(), widgets.size() - 16 + 1);
}

void ScreenReaderTest::fileListIsNamedByItsLabelAndHoldsItsFiles()
{
    QVERIFY(WriteFile(m_program.filePath("a.txt"), FixtureDumpFile()));
    QVERIFY(WriteFile(m_program.filePath("b.txt"), FixtureDumpFile()));
    m_program.restart();
    Program &program = *m_program;
    program.showAndActivate();
    auto *files = program.find<QListWidget>("filFileList");
    // Orca shows a list in braille by its label alone.
    QCOMPARE(LabelsOf(files), QStringList{"Files"});
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(files);
    QCOMPARE(list->childCount(), 2);
    for (int row = 0; row < 2; ++row) {
        QAccessibleInterface *item = list->child(row);
        QVERIFY(item);
        QCOMPARE(item->role(), QAccessible::ListItem);
        QCOMPARE(item->text(QAccessible::Name), files->item(row)->text());
        QCOMPARE(item->parent(), list);
        QCOMPARE(list->indexOfChild(item), row);
        // The same object each time it is asked for: a reader knows it by its id.
        QCOMPARE(list->child(row), item);
        QVERIFY(!item->state().focused);
    }
    QCOMPARE(list->child(2), nullptr);

    // The file under the cursor is the focused item, and the one chosen is selected.
    files->setFocus();
    QTRY_VERIFY(files->hasFocus());
    files->setCurrentRow(1);
    QCOMPARE(list->focusChild(), list->child(1));
    QVERIFY(list->child(1)->state().focused);
    QVERIFY(list->child(1)->state().selected);
    QVERIFY(!list->child(0)->state().focused);

    // Filled anew, as for another folder, the items follow the rows.
    QAccessibleInterface *before = list->child(0);
    files->clear();
    files->addItems({"0.txt", "a.txt", "b.txt"});
    QVERIFY(!before->isValid() || before != list->child(0));
    QCOMPARE(list->childCount(), 3);
    for (int row = 0; row < 3; ++row)
        QCOMPARE(list->child(row)->text(QAccessible::Name), files->item(row)->text());
}

void ScreenReaderTest::listsShowTheirEntryAsSelectedText_data()
{
    // clang-format off
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("entry"); // -1 for none, -2 to leave it as at start
    QTest::addColumn<QString>("text"); // empty: the note list's entry in words

    QTest::newRow("pad, no note chosen") << "T1" << -1 << "No note chosen";
    QTest::newRow("pad, first entry") << "T1" << 0 << "";
    QTest::newRow("pad, a drum") << "T1" << 38 << "";
    QTest::newRow("pad, last entry") << "T1" << 127 << "";
    // Spoken without the blank the list keeps.
    QTest::newRow("pad, an entry ending in a blank") << "T1" << 2 << "2 / D0";
    QTest::newRow("pad, the top octave's, ending in a blank") << "T1" << 122 << "122 / D010";
    QTest::newRow("channel") << "PlayChannel" << -2 << "10";
    QTest::newRow("drive") << "drvDriver" << -2 << "/";
    QTest::newRow("port list, empty") << "MidiOutputPorts" << -2 << "No port chosen";
    // A port remembered from the last run that is not there now: greyed.
    QTest::newRow("port list, port gone") << "MidiInputPorts" << -1 << "halvoro:out";
    // clang-format on
}

void ScreenReaderTest::listsShowTheirEntryAsSelectedText()
{
    // Orca reads a closed drop-down list's value from its text, and speaks
    // a new text only when it is selected.
    QFETCH(QString, list);
    QFETCH(int, entry);
    QFETCH(QString, text);
    if (text.isEmpty())
        text = QString::fromStdString(editor::NoteEntryWords(entry));
    auto *box = m_program->find<QComboBox>(list);
    QVERIFY(box);
    if (list == "MidiInputPorts")
        qobject_cast<ui::PortList *>(box)->showPorts({"synth:in"}, entry, "halvoro:out");
    else if (entry != -2)
        box->setCurrentIndex(entry);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(box);
    QAccessibleTextInterface *textInterface = iface->textInterface();
    QVERIFY(textInterface);
    QCOMPARE(textInterface->characterCount(), text.size());
    QCOMPARE(textInterface->text(0, textInterface->characterCount()), text);
    QCOMPARE(textInterface->selectionCount(), 1);
    int start = -1;
    int end = -1;
    textInterface->selection(0, &start, &end);
    QCOMPARE(start, 0);
    QCOMPARE(end, text.size());
    QCOMPARE(iface->text(QAccessible::Value), text);
    // The name is as Qt has it on Linux, in words: the entry, or the list's
    // own name while it has none.
    QCOMPARE(iface->text(QAccessible::Name), box->currentIndex() < 0 ? box->accessibleName() : text);
    QCOMPARE(iface->role(), QAccessible::ComboBox);
    QCOMPARE(iface->childCount(), 1);
    QCOMPARE(iface->child(0)->object(), box->view());
    // The open list's entry is spoken in the same words.
    if (list == "T1" && entry >= 0) {
        QAccessibleInterface *open = QAccessible::queryAccessibleInterface(box->view());
        QVERIFY(open && open->tableInterface());
        QCOMPARE(open->tableInterface()->cellAt(entry, 0)->text(QAccessible::Name), text);
    }
}

void ScreenReaderTest::listsTellOfANewEntryWhereTheFocusIs()
{
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        QSKIP("No accessibility bridge on this platform: run under tests/ui/with-atspi-bus (ui.screenreader.atspi)");
    QTRY_VERIFY(QAccessible::isActive());
    Program &program = *m_program;
    program.showAndActivate();
    auto *channel = program.find<QComboBox>("PlayChannel");
    auto *t1 = program.find<QComboBox>("T1");
    channel->setFocus();
    QTRY_VERIFY(channel->hasFocus());
    g_announcements.clear();
    QAccessible::installUpdateHandler(RecordAnnouncement);
    // The arrow keys in the closed list; then a list the focus is not on
    // changing, as every pad does when a setup is shown.
    QTest::keyClick(channel, Qt::Key_Down);
    QTest::keyClick(channel, Qt::Key_Up);
    t1->setCurrentIndex(38);
    QAccessible::installUpdateHandler(nullptr);

    QCOMPARE(channel->currentText(), QStringLiteral("10"));
    // The new entry goes in first, then the old one goes, each change once.
    QStringList told;
    for (const Announcement &announcement : std::as_const(g_announcements)) {
        if (announcement.type == QAccessible::TextInserted || announcement.type == QAccessible::TextRemoved)
            told << QStringLiteral("%1 %2 %3 at %4")
                        .arg(announcement.source->objectName(),
                             announcement.type == QAccessible::TextInserted ? "inserted" : "removed", announcement.text,
                             QString::number(announcement.position));
    }
    QCOMPARE(told,
             QStringList({"PlayChannel inserted 11 at 0", "PlayChannel removed 10 at 2", "PlayChannel inserted 10 at 0",
                          "PlayChannel removed 11 at 2"}));
}

void ScreenReaderTest::overviewTableTellsOfTheCellUnderTheCursorLast()
{
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        QSKIP("No accessibility bridge on this platform: run under tests/ui/with-atspi-bus (ui.screenreader.atspi)");
    QTRY_VERIFY(QAccessible::isActive());
    Program &program = *m_program;
    program.editor.setDumpText(testsupport::FixtureDump());
    program.form.Overview_Click();
    QWidget *overview = nullptr;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->objectName() == QLatin1String("Overview"))
            overview = window;
    QVERIFY(overview);
    overview->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(overview));
    auto *table = overview->findChild<QAbstractItemView *>("setupTable");
    auto *exportChart = overview->findChild<QWidget *>("exportChart");
    exportChart->setFocus();
    QTRY_VERIFY(exportChart->hasFocus());
    const QList<Announcement> focus = FocusToldOnKey(exportChart, Qt::Key_Backtab);

    QCOMPARE(QApplication::focusWidget(), table);
    QVERIFY(focus.size() >= 2);
    QCOMPARE(focus.last().source, table);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(table);
    QAccessibleInterface *cell = iface->child(focus.last().child);
    QVERIFY(cell);
    QCOMPARE(cell->text(QAccessible::Name),
             QStringLiteral("Setup 1, pad T1, ")
                 + QString::fromStdString(editor::NoteEntries()[FixtureNote(0, dump::PadIndex("T1"))]));
}

void ScreenReaderTest::messageLinesAnnounceEveryMessage()
{
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        QSKIP("No accessibility bridge on this platform: run under tests/ui/with-atspi-bus (ui.screenreader.atspi)");
    // The bridge switches itself on once it has reached the AT-SPI bus.
    QTRY_VERIFY(QAccessible::isActive());
    Program &program = *m_program;
    QVERIFY(WriteFile(m_program.filePath("setups.txt"), FixtureDumpFile()));
    program.showAndActivate();
    auto *statusLine = program.find<QLabel>("Status");
    auto *fileLine = program.find<QLabel>("filemessage");
    g_announcements.clear();
    QAccessible::installUpdateHandler(RecordAnnouncement);

    // From empty at start to a text; the same refusal twice is heard twice.
    QTest::mouseClick(program.find<QPushButton>("Save"), Qt::LeftButton);
    QTest::mouseClick(program.find<QPushButton>("Save"), Qt::LeftButton);
    QTest::keyClicks(program.find<QLineEdit>("Namebox"), "setups.txt");
    QTest::mouseClick(program.find<QPushButton>("cmdLoad"), Qt::LeftButton);
    QTest::mouseClick(program.find<QPushButton>("Command9(2)"), Qt::LeftButton);
    QAccessible::installUpdateHandler(nullptr);

    QCOMPARE(AnnouncedBy(statusLine),
             QStringList({"NOTHING TO SAVE: NO DUMP LOADED", "NOTHING TO SAVE: NO DUMP LOADED", "empty",
                          "RECORDING SETUP  3", "RECORDED SETUP  3"}));
    QCOMPARE(AnnouncedBy(fileLine),
             QStringList({QStringLiteral("File Loading ") + m_program.filePath("setups.txt"), "Sysex Loaded",
                          "Sysex Loaded And Verified"}));
    // The lines' names never change, so no name change is sent for them.
    for (const Announcement &announcement : std::as_const(g_announcements))
        QVERIFY(!(announcement.type == QAccessible::NameChanged
                  && (announcement.source == statusLine || announcement.source == fileLine)));
}

void ScreenReaderTest::outcomesAreNotifiedOncePerCommand()
{
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        QSKIP("No accessibility bridge on this platform: run under tests/ui/with-atspi-bus (ui.screenreader.atspi)");
    QTRY_VERIFY(QAccessible::isActive());
    Program &program = *m_program;
    QVERIFY(WriteFile(m_program.filePath("setups.txt"), FixtureDumpFile()));
    program.showAndActivate();
    // The overview's status line shows the same messages; only the main
    // window's lines say them.
    program.form.Overview_Click();
    auto *statusLine = program.find<QLabel>("Status");
    auto *fileLine = program.find<QLabel>("filemessage");
    g_announcements.clear();
    QAccessible::installUpdateHandler(RecordAnnouncement);

    auto press = [&program](const char *button) {
        QTest::mouseClick(program.find<QPushButton>(QLatin1String(button)), Qt::LeftButton);
        FinishCommand();
    };
    // The same refusal twice is said twice; a load says its outcome alone,
    // not the lines' messages on the way; an emptied line says nothing.
    press("Save");
    press("Save");
    QTest::keyClicks(program.find<QLineEdit>("Namebox"), "setups.txt");
    press("cmdLoad");
    press("Command9(2)");
    QAccessible::installUpdateHandler(nullptr);

    QCOMPARE(NotifiedBy(statusLine),
             QStringList({"NOTHING TO SAVE: NO DUMP LOADED", "NOTHING TO SAVE: NO DUMP LOADED", "RECORDED SETUP  3"}));
    QCOMPARE(NotifiedBy(fileLine), QStringList({"Sysex Loaded And Verified"}));
    // Nothing else notified, the overview's line included.
    int shown = 0;
    for (const Announcement &announcement : std::as_const(g_announcements))
        shown += announcement.notified.isEmpty() ? 0 : 1;
    QCOMPARE(shown, 4);
    auto *announcer = statusLine->findChild<ui::Announcer *>();
    QCOMPARE(QAccessible::queryAccessibleInterface(announcer)->role(), QAccessible::Notification);
    QCOMPARE(announcer->message(), QStringLiteral("RECORDED SETUP  3"));
}

void ScreenReaderTest::notificationsPaintNothing()
{
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        QSKIP("No accessibility bridge on this platform: run under tests/ui/with-atspi-bus (ui.screenreader.atspi)");
    QTRY_VERIFY(QAccessible::isActive());
    Program &program = *m_program;
    program.showAndActivate();
    QTest::mouseClick(program.find<QPushButton>("Save"), Qt::LeftButton);
    FinishCommand();
    auto *statusLine = program.find<QLabel>("Status");
    auto *announcer = statusLine->findChild<ui::Announcer *>();
    QVERIFY(announcer && announcer->isVisible());
    const QImage withNotification = program.form.grab().toImage();
    announcer->hide();
    QCOMPARE(program.form.grab().toImage(), withNotification);
    QVERIFY(announcer->geometry().isEmpty());
}

void ScreenReaderTest::fileListTellsOfTheFileUnderTheCursorLast()
{
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        QSKIP("No accessibility bridge on this platform: run under tests/ui/with-atspi-bus (ui.screenreader.atspi)");
    QTRY_VERIFY(QAccessible::isActive());
    QVERIFY(WriteFile(m_program.filePath("a.txt"), FixtureDumpFile()));
    QVERIFY(WriteFile(m_program.filePath("b.txt"), FixtureDumpFile()));
    // Started again, so the file list holds them.
    m_program.restart();
    Program &program = *m_program;
    program.showAndActivate();
    auto *files = program.find<QListWidget>("filFileList");
    QCOMPARE(files->count(), 2);
    program.find<QWidget>("DirDirectoryList")->setFocus();
    const QList<Announcement> focus = FocusToldOnKey(QApplication::focusWidget(), Qt::Key_Tab);

    QCOMPARE(QApplication::focusWidget(), files);
    // The screen reader follows the last focus it is told of: the file under
    // the cursor, after the list itself.
    QVERIFY(focus.size() >= 2);
    QCOMPARE(focus.last().source, files);
    QCOMPARE(focus.last().child, files->currentRow());
    QCOMPARE(files->currentRow(), 0);
    // ... and choosing it is still the user's: the name box is untouched.
    QVERIFY(files->selectedItems().isEmpty());
}

QTEST_MAIN(ScreenReaderTest)
#include "screenreader_test.moc"
