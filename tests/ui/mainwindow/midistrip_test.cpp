// The MIDI strip of the main window, on Qt's offscreen platform, against the
// JACK server of the CTest fixture, and against none at all.

// lib
#include "editor/editor.h"
#include "tests/support/accesskeys.h"
#include "tests/support/fixturedump.h"
#include "tests/support/jackinstrument.h"
#include "tests/support/ownjackserver.h"
#include "tests/support/program.h"
#include "tests/support/programinfolder.h"
#include "tests/support/temporarysettings.h"
#include "transfer/miditransfer.h"
#include "ui/widgets/padselector.h"

// Qt
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>

// Std
#include <memory>

namespace {

using testsupport::Program;

constexpr int kWaitMs = 10'000;

// Chooses the port of that name with the arrow keys, as a user would.
bool ChooseWithKeys(QComboBox *list, const QString &name)
{
    // Opening the popup is what makes the list read its ports: withNoServerTheListsSaySo sees the
    // count go from 0 to 1 on showPopup. So the list is filled before any arrow key is pressed.
    list->showPopup();
    list->hidePopup();
    list->setFocus();
    // At most count + 1 presses of Down. For example, with three ports and the name on row 2,
    // starting from row 0, two presses end the loop. A name that is not listed stops at the bound,
    // and the function returns false.
    for (int step = 0; step <= list->count() && list->currentText() != name; ++step)
        QTest::keyClick(list, Qt::Key_Down);
    return list->currentText() == name;
}

} // namespace

class MidiStripTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void stripSitsBelowTheLayout_data();
    void stripSitsBelowTheLayout();
    void withNoServerTheListsSaySo();
    void accessKeysReachTheStrip();
    void accessKeysAreAllDifferent();
    void aDumpReceivedInTheWindowShowsSetupOne();
    void escapeCancelsReceiving();

private:
    // Started afresh by init and stopped by cleanup around every case. `->` reaches the running
    // Program, and folder() lets a second Program start from the same settings.
    testsupport::ProgramInFolder m_program;
};

void MidiStripTest::initTestCase()
{
    const QString problem = testsupport::MidiServerProblem();
    // A problem with the fixture's MIDI server fails the whole run here, before any window is
    // built, and the message says what is wrong.
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

void MidiStripTest::init()
{
    // Fresh settings before each start keep a port remembered by one case out of the next. Without
    // them, the Halvoro:out saved by aDumpReceivedInTheWindowShowsSetupOne would make the input
    // list start with one entry.
    testsupport::FreshSettings();
    QVERIFY(m_program.start());
}

void MidiStripTest::cleanup()
{
    m_program.stop();
}

void MidiStripTest::stripSitsBelowTheLayout_data()
{
    // clang-format off
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("pixels");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("spoken");

    // Labels carry their access key as an ampersand and leave "spoken" empty, so their accessible
    // name goes unchecked. Lists leave "text" empty because only labels and buttons have their
    // text compared.
    QTest::newRow("input label") << "MidiInputLabel" << QRect(8, 584, 60, 17) << "MIDI &in:" << "";
    QTest::newRow("input list") << "MidiInputPorts" << QRect(72, 582, 192, 21) << "" << "MIDI input port";
    QTest::newRow("receive") << "Receive" << QRect(272, 580, 72, 25) << "&Receive" << "Receive dump";
    QTest::newRow("output label") << "MidiOutputLabel" << QRect(352, 584, 60, 17) << "MIDI ou&t:" << "";
    QTest::newRow("output list") << "MidiOutputPorts" << QRect(416, 582, 152, 21) << "" << "MIDI output port";
    QTest::newRow("send") << "Send" << QRect(576, 580, 72, 25) << "Sen&d" << "Send dump";
    // The second row, below the first.
    QTest::newRow("listen") << "Listen" << QRect(72, 612, 72, 25) << "Liste&n" << "Listen to the pads";
    QTest::newRow("play-to label") << "PlayToLabel" << QRect(152, 616, 48, 17) << "&Play to:" << "";
    QTest::newRow("play-to list") << "PlayToPorts" << QRect(200, 614, 144, 21) << "" << "MIDI port to play notes to";
    QTest::newRow("channel label") << "PlayChannelLabel" << QRect(352, 616, 60, 17) << "&Channel:" << "";
    QTest::newRow("channel list") << "PlayChannel" << QRect(416, 614, 60, 21) << "" << "MIDI channel to play notes on";
    // clang-format on
}

void MidiStripTest::stripSitsBelowTheLayout()
{
    QFETCH(QString, name);
    QFETCH(QRect, pixels);
    QFETCH(QString, text);
    QFETCH(QString, spoken);

    QWidget *control = m_program->find<QWidget>(name);
    QVERIFY(control);
    // The control's origin is mapped into the form's coordinates, so nesting inside layouts or
    // frames does not change the expected rectangle.
    QCOMPARE(QRect(control->mapTo(&m_program->form, QPoint(0, 0)), control->size()), pixels);
    // Everything of the strip stays left of the window's last 1245 twips.
    QVERIFY(pixels.right() < 9840 / 15);
    if (auto *label = qobject_cast<QLabel *>(control))
        QCOMPARE(label->text(), text);
    if (auto *button = qobject_cast<QPushButton *>(control))
        QCOMPARE(button->text(), text);
    if (!spoken.isEmpty())
        QCOMPARE(control->accessibleName(), spoken);
}

void MidiStripTest::withNoServerTheListsSaySo()
{
    // Kept alive to the end of the case, so every list below is read while it is in force.
    const testsupport::ServerNamed noServer("velkaro-no-such-server");
    m_program->showAndActivate();
    for (const char *name : {"MidiInputPorts", "MidiOutputPorts"}) {
        auto *list = m_program->find<QComboBox>(QLatin1String(name));
        QVERIFY(list);
        // Nothing was read at start.
        QCOMPARE(list->count(), 0);
        list->showPopup();
        QCOMPARE(list->count(), 1);
        QCOMPARE(list->itemText(0), QStringLiteral("No MIDI ports"));
        QCOMPARE(list->currentText(), QStringLiteral("No MIDI ports"));
        // The placeholder entry is disabled, so "No MIDI ports" can be shown but never picked as a
        // port.
        QVERIFY(!qobject_cast<QStandardItemModel *>(list->model())->item(0)->isEnabled());
        list->hidePopup();
    }
    QTest::mouseClick(m_program->find<QPushButton>("Receive"), Qt::LeftButton);
    QCOMPARE(m_program->editor.messages().status(), QStringLiteral("CANNOT RECEIVE: NO INPUT PORT CHOSEN"));
    // A refused Receive leaves its button unchecked, so the strip never looks as if it were
    // waiting.
    QVERIFY(!m_program->find<QPushButton>("Receive")->isChecked());
}

void MidiStripTest::accessKeysReachTheStrip()
{
    m_program->showAndActivate();
    // An access key presses its button visibly, so the click comes a moment later.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_D, Qt::AltModifier);
    QTRY_COMPARE(m_program->editor.messages().status(), QStringLiteral("CANNOT SEND: NO DUMP LOADED"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::AltModifier);
    QTRY_COMPARE(m_program->editor.messages().status(), QStringLiteral("CANNOT RECEIVE: NO INPUT PORT CHOSEN"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_I, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("MidiInputPorts"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_T, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("MidiOutputPorts"));
}

void MidiStripTest::accessKeysAreAllDifferent()
{
    // Every caption of the window that names an access key: buttons and the
    // labels of lists.
    const testsupport::AccessKeys keys = testsupport::AccessKeysOf({&m_program->form});
    QVERIFY2(keys.clash.isEmpty(), qPrintable(keys.clash));
    QString letters;
    for (auto key = keys.taken.keyBegin(); key != keys.taken.keyEnd(); ++key)
        letters += *key;
    // Each taken letter appears once, here in alphabetical order. A caption that claims a new
    // letter must add it to this string, and one that reuses a letter shows up in keys.clash
    // instead.
    QCOMPARE(letters, QStringLiteral("BCDFGHILNOPQRSTUY"));
}

void MidiStripTest::aDumpReceivedInTheWindowShowsSetupOne()
{
    testsupport::JackInstrument instrument;
    QVERIFY(instrument.ok());
    m_program->showAndActivate();
    auto *inputs = m_program->find<QComboBox>("MidiInputPorts");
    // The instrument's output port is the one the editor receives from, and its name is what the
    // status line repeats below.
    QVERIFY(ChooseWithKeys(inputs, instrument.outName()));
    auto *receive = m_program->find<QPushButton>("Receive");
    QTest::mouseClick(receive, Qt::LeftButton);
    QVERIFY(receive->isChecked());
    QCOMPARE(m_program->find<QLabel>("Status")->text(), QStringLiteral("WAITING FOR DUMP FROM Halvoro:out"));

    // Playing the dump only after the editor's input is connected keeps the bytes from being sent
    // before anyone listens.
    QVERIFY(instrument.waitUntilListenedTo());
    instrument.play({QByteArray::fromStdString(testsupport::FixtureDumpBytes())});
    // The Receive button unchecks itself once the dump has been taken in. The wait allows up to
    // kWaitMs, ten seconds, for that to happen.
    QTRY_VERIFY_WITH_TIMEOUT(!receive->isChecked(), kWaitMs);
    QCOMPARE(m_program->find<QLabel>("filemessage")->text(), QStringLiteral("Sysex Received And Verified"));
    // The received dump is shown from setup one, whose option button is checked.
    QVERIFY(m_program->find<QPushButton>("Option1(0)")->isChecked());
    auto *t1 = m_program->find<ui::PadSelector>("T1");
    QCOMPARE(t1->currentIndex(), testsupport::FixtureNote(0, dump::PadIndex("T1")));
    const QString backup = m_program->editor.nameBoxText();
    QVERIFY(backup.startsWith(QLatin1String("halvoro-")));
    QCOMPARE(m_program->find<QLineEdit>("Namebox")->text(), backup);

    // The next start shows the remembered port without reading any list.
    Program next(m_program.folder());
    auto *remembered = next.find<QComboBox>("MidiInputPorts");
    // A count of 1 means only the remembered entry is shown; the port list itself has not been
    // read.
    QCOMPARE(remembered->count(), 1);
    QCOMPARE(remembered->currentText(), QStringLiteral("Halvoro:out"));
}

void MidiStripTest::escapeCancelsReceiving()
{
    testsupport::JackInstrument instrument;
    QVERIFY(instrument.ok());
    m_program->showAndActivate();
    QVERIFY(ChooseWithKeys(m_program->find<QComboBox>("MidiInputPorts"), instrument.outName()));
    auto *receive = m_program->find<QPushButton>("Receive");
    receive->setFocus();
    // Space on the focused button checks it, the same as a click.
    QTest::keyClick(receive, Qt::Key_Space);
    QVERIFY(receive->isChecked());
    // Escape is sent to whatever holds focus, not to the button itself.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!receive->isChecked());
    QCOMPARE(m_program->editor.messages().status(), QStringLiteral("RECEIVE CANCELLED"));
    // Cancelling stops the MIDI side too, not just the button and the status line.
    QVERIFY(!m_program->midi.receiving());
}

// QTEST_MAIN builds the application and runs the slots in the order they are declared, calling
// init before and cleanup after each case.
QTEST_MAIN(MidiStripTest)
#include "midistrip_test.moc"
