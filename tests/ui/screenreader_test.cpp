// lib
#include "editor/colours.h"
#include "editor/editor.h"
#include "editor/notelist.h"
#include "tests/support/fixturedump.h"
#include "tests/support/fixturefile.h"
#include "tests/support/program.h"
#include "ui/form1.h"
#include "ui/formhelp.h"

// Qt
#include <QAccessible>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

// Std
#include <memory>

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
};
QList<Announcement> g_announcements;

void RecordAnnouncement(QAccessibleEvent *event)
{
    QAccessibleInterface *iface = event->accessibleInterface();
    g_announcements.append({event->object(), event->type(), iface ? iface->text(QAccessible::Description) : QString()});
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
    void messageLinesAnnounceEveryMessage();

private:
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<Program> m_program;
};

void ScreenReaderTest::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    m_program = std::make_unique<Program>(m_folder->path());
}

void ScreenReaderTest::cleanup()
{
    m_program.reset();
    for (QWidget *window : QApplication::topLevelWidgets())
        if (qobject_cast<ui::formhelp *>(window))
            delete window;
    m_folder.reset();
}

void ScreenReaderTest::everyKindOfControlIsHeardInWords_data()
{
    // clang-format off
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("description");

    // A window that is a plain widget is a Client to Qt; the bridge hands
    // its name on with the window's activation.
    QTest::newRow("window") << "Form1"
                            << "Velkaro, Halvoro editor" << int(QAccessible::Client) << ""
                            << "";
    QTest::newRow("command button") << "cmdLoad"
                                    << "Load" << int(QAccessible::Button) << ""
                                    << "Loads the dump named in the file name box";
    // A button that stays down is a check box to Qt: its state is read too.
    QTest::newRow("setup button") << "Option1(2)"
                                  << "Setup 3" << int(QAccessible::CheckBox) << ""
                                  << "";
    QTest::newRow("record button") << "Command9(2)"
                                   << "Record into setup 3" << int(QAccessible::Button) << ""
                                   << "Writes the notes on the pads into setup 3 at once; there is no undo";
    QTest::newRow("toggle button") << "Listen"
                                   << "Listen to the pads" << int(QAccessible::CheckBox) << ""
                                   << "Lights and names on the status line each pad struck on the chosen MIDI input";
    QTest::newRow("colour button") << "Command6"
                                   << "Brown" << int(QAccessible::Button) << ""
                                   << "Colour the drum brown";
    // No entry chosen: nothing to read as the value, and the name falls back
    // to the pad's own.
    QTest::newRow("pad selector") << "T1"
                                  << "Pad T1" << int(QAccessible::ComboBox) << ""
                                  << "No note chosen";
    QTest::newRow("port list, empty at start") << "PlayToPorts"
                                               << "MIDI port to play notes to" << int(QAccessible::ComboBox) << ""
                                               << "Where the note chosen on a pad is played";
    // Its entry is its name, as the drive list's; the label beside it says
    // what it is for (below).
    QTest::newRow("channel list") << "PlayChannel"
                                  << "10" << int(QAccessible::ComboBox) << "10"
                                  << "Drums are usually on channel 10";
    QTest::newRow("drive list") << "drvDriver"
                                << "/" << int(QAccessible::ComboBox) << "/"
                                << "The drive whose folders the folder list shows";
    QTest::newRow("folder list") << "DirDirectoryList"
                                 << "Folders" << int(QAccessible::Tree) << "Folders"
                                 << "Enter or a double-click opens a folder and lists its files";
    QTest::newRow("file list") << "filFileList"
                               << "Files" << int(QAccessible::List) << "Files"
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
    // buttons, and the second row with its two labels, two lists and Listen.
    QCOMPARE(heard, 7 + 16 + 16 + 24 + 8 + 4 + 4 + 1 + 1 + 6 + 1 + 5);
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
    // The lists of the MIDI strip's second row, by the labels beside them.
    QCOMPARE(LabelsOf(m_program->find<QWidget>("PlayToPorts")), QStringList{"Play to:"});
    QCOMPARE(LabelsOf(m_program->find<QWidget>("PlayChannel")), QStringList{"Channel:"});

    m_program->editor.setFullsysex(testsupport::FixtureDump());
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
    QVERIFY(WriteFile(m_folder->filePath("setups.txt"), FixtureDumpFile()));
    program.showAndActivate();
    auto *namebox = program.find<QLineEdit>("Namebox");
    auto press = [&program](const char *button) {
        QTest::mouseClick(program.find<QPushButton>(QLatin1String(button)), Qt::LeftButton);
    };

    if (action.startsWith("load missing")) {
        QTest::keyClicks(namebox, "missing.txt");
        press("cmdLoad");
        press("cmdLoad");
        filemessage = QStringLiteral("File Loading ") + m_folder->filePath("missing.txt");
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
    QCOMPARE(window.role, int(QAccessible::Client));

    const QList<QLabel *> labels = help->findChildren<QLabel *>();
    QCOMPARE(labels.size(), 7);
    for (QLabel *label : labels) {
        const Heard heard = HeardFrom(label);
        QCOMPARE(heard.name, label->text());
        QCOMPARE(heard.role, int(QAccessible::StaticText));
    }
    QVERIFY(HeardFrom(help->findChild<QLabel *>("Label3")).name.contains("There is no undo."));
}

void ScreenReaderTest::messageLinesAnnounceEveryMessage()
{
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        QSKIP("No accessibility bridge on this platform: run under tests/ui/with-atspi-bus (ui.screenreader.atspi)");
    // The bridge switches itself on once it has reached the AT-SPI bus.
    QTRY_VERIFY(QAccessible::isActive());
    Program &program = *m_program;
    QVERIFY(WriteFile(m_folder->filePath("setups.txt"), FixtureDumpFile()));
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
             QStringList({QStringLiteral("File Loading ") + m_folder->filePath("setups.txt"), "Sysex Loaded",
                          "Sysex Loaded And Verified"}));
    // The lines' names never change, so no name change is sent for them.
    for (const Announcement &announcement : std::as_const(g_announcements))
        QVERIFY(!(announcement.type == QAccessible::NameChanged
                  && (announcement.source == statusLine || announcement.source == fileLine)));
}

QTEST_MAIN(ScreenReaderTest)
#include "screenreader_test.moc"
