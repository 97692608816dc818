// lib
#include "dump/dumptext.h"
#include "editor/comparedtable.h"
#include "editor/comparison.h"
#include "editor/editor.h"
#include "editor/notelist.h"
#include "editor/setuptable.h"
#include "editor/soundchoice.h"
#include "tests/support/fixturedump.h"
#include "tests/support/fixturefile.h"
#include "tests/support/openwindows.h"
#include "tests/support/program.h"
#include "tests/support/programinfolder.h"
#include "tests/support/temporarysettings.h"
#include "ui/overview/overview.h"
#include "ui/shared/geometry.h"
#include "ui/sounds/soundsdialog.h"
#include "ui/widgets/padselector.h"

// Qt
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

// Std
#include <algorithm>
#include <string>
#include <vector>

namespace {

using testsupport::FixtureDump;
using testsupport::FixtureNote;
using testsupport::OpenWindows;

// The names of DrumGizmo's sounds on a few notes, as its MIDI map gives them.
struct Sound
{
    int note;
    const char *name;
};

std::string DrumGizmoMap(const std::vector<Sound> &sounds)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<midimap>\n";
    for (const Sound &sound : sounds)
        text += "  <map note=\"" + std::to_string(sound.note) + "\" instr=\"" + sound.name + "\"/>\n";
    return text + "</midimap>\n";
}

QString PadName(int pad)
{
    const std::string_view name = dump::kPadOrder[static_cast<std::size_t>(pad)];
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

// What the 128 entries of a pad selector read and say.
struct Entries
{
    QStringList texts;
    QStringList words;
    bool operator==(const Entries &other) const { return texts == other.texts && words == other.words; }
};

Entries EntriesOf(const QComboBox &selector)
{
    Entries entries;
    for (int v = 0; v < selector.count(); ++v) {
        entries.texts << selector.itemText(v);
        entries.words << selector.itemData(v, Qt::AccessibleTextRole).toString();
    }
    return entries;
}

Entries GeneralMidiEntries()
{
    Entries entries;
    for (int v = 0; v < editor::kNoteCount; ++v) {
        entries.texts << QString::fromStdString(editor::NoteEntries()[static_cast<std::size_t>(v)]);
        entries.words << QString::fromStdString(editor::NoteEntryWords(v));
    }
    return entries;
}

} // namespace

class SoundsRowTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void rowSitsUnderTheMidiStrip_data();
    void rowSitsUnderTheMidiStrip();
    void entriesNameTheMapsSoundsAndComeBackUnderGeneralMidi();
    void marksFollowTheNoteChosenTheSetupAndTheMap();
    void theRememberedMapNamesThePadsBeforeTheWindowShows();
    void theListGreysAMapThatNoLongerReads();
    void fitShowsTheProposalInTheOverview();
    void fitIsRefusedUnderGeneralMidiAndOpensNothing();
    void accessKeysReachTheRow();

private:
    // Writes a map into the test's folder and adds it as the drummer would.
    void addMap(const QString &fileName, const std::vector<Sound> &sounds);
    void loadFixture();
    QList<ui::PadSelector *> selectors();
    // The 24 marks, in the order of the layout's selectors; empty until a
    // map was first chosen.
    QList<QLabel *> marks();

    testsupport::ProgramInFolder m_program;
};

void SoundsRowTest::init()
{
    // The maps and the choice are remembered: each test starts with none.
    testsupport::FreshSettings();
    QVERIFY(m_program.start());
}

void SoundsRowTest::cleanup()
{
    m_program.stop();
    QVERIFY(OpenWindows<ui::Overview>().isEmpty());
}

void SoundsRowTest::addMap(const QString &fileName, const std::vector<Sound> &sounds)
{
    QVERIFY(testsupport::WriteFile(m_program.filePath(fileName), DrumGizmoMap(sounds)));
    QVERIFY2(m_program->program.sounds().addMap(m_program.filePath(fileName), QString()),
             qPrintable(m_program->messages.status()));
}

void SoundsRowTest::loadFixture()
{
    QVERIFY(testsupport::WriteFile(m_program.filePath("kit.txt"), dump::DumpFileContents(FixtureDump())));
    m_program->editor.setNameBoxText("kit.txt");
    m_program->editor.load();
    QCOMPARE(m_program->messages.fileLine(), QStringLiteral("Sysex Loaded And Verified"));
}

QList<ui::PadSelector *> SoundsRowTest::selectors()
{
    QList<ui::PadSelector *> found;
    for (const ui::geometry::NamedPlace &pad : ui::geometry::kPadSelectors)
        found << m_program->find<ui::PadSelector>(
            QString::fromLatin1(pad.name.data(), static_cast<qsizetype>(pad.name.size())));
    return found;
}

QList<QLabel *> SoundsRowTest::marks()
{
    return m_program->form.findChildren<QLabel *>(QStringLiteral("noSoundMark"), Qt::FindDirectChildrenOnly);
}

void SoundsRowTest::rowSitsUnderTheMidiStrip_data()
{
    // clang-format off
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("pixels"); // in the window
    QTest::addColumn<QString>("text");

    QTest::newRow("caption") << "soundsLabel" << QRect(8, 648, 60, 17) << "So&unds:";
    QTest::newRow("list") << "soundsList" << QRect(72, 646, 192, 21) << "General MIDI";
    QTest::newRow("add") << "addSounds" << QRect(272, 644, 72, 25) << "&Browse\u2026";
    QTest::newRow("fit") << "fitSetup" << QRect(352, 644, 72, 25) << "&Fit setup";
    // clang-format on
}

void SoundsRowTest::rowSitsUnderTheMidiStrip()
{
    QFETCH(QString, name);
    QFETCH(QRect, pixels);
    QFETCH(QString, text);

    QWidget *control = m_program->find<QWidget>(name);
    QVERIFY(control);
    QCOMPARE(QRect(control->mapTo(&m_program->form, QPoint(0, 0)), control->size()), pixels);
    if (auto *button = qobject_cast<QPushButton *>(control))
        QCOMPARE(button->text(), text);
    else if (auto *label = qobject_cast<QLabel *>(control))
        QCOMPARE(label->text(), text);
    else
        QCOMPARE(qobject_cast<QComboBox *>(control)->currentText(), text);
    // Below everything that was there before, inside the window.
    const QRect strip = m_program->find<QWidget>("MidiStrip")->geometry();
    QVERIFY(pixels.top() >= strip.bottom());
    QVERIFY(m_program->form.rect().contains(pixels));
}

void SoundsRowTest::entriesNameTheMapsSoundsAndComeBackUnderGeneralMidi()
{
    loadFixture();
    const QList<ui::PadSelector *> pads = selectors();
    QList<int> shown;
    QList<QSignalSpy *> chosen;
    for (ui::PadSelector *pad : pads) {
        shown << pad->currentIndex();
        chosen << new QSignalSpy(pad, &QComboBox::activated);
    }
    const Entries generalMidi = EntriesOf(*pads.first());
    QVERIFY(generalMidi == GeneralMidiEntries());

    // The sounds the kit plays on 36 and 38, nothing on 37; one name too
    // long for any font to fit the closed box.
    ui::PadSelector *t1 = pads.first();
    addMap("midimap.xml", {{36, "KDrumL"}, {38, "Snare Center Hit, Played With Brushes, Left Hand, Close Microphone"}});
    const Entries mapped = EntriesOf(*t1);
    QCOMPARE(mapped.texts[36], QStringLiteral("36 / C3 / KDrumL"));
    QCOMPARE(mapped.texts[38],
             QStringLiteral("38 / D3 / Snare Center Hit, Played With Brushes, Left Hand, Close Microphone"));
    QCOMPARE(mapped.texts[37], QStringLiteral("37 / Db3"));
    QCOMPARE(mapped.words[2], QStringLiteral("2 / D0"));
    QCOMPARE(mapped.texts[2], QStringLiteral("2 / D0 "));
    QCOMPARE(mapped.texts[127], QStringLiteral("127 / G010"));

    // Every pad keeps its note and tells the editor nothing.
    for (qsizetype i = 0; i < pads.size(); ++i) {
        QCOMPARE(pads[i]->currentIndex(), shown[i]);
        QCOMPARE(pads[i]->currentText(), mapped.texts[shown[i]]);
        QCOMPARE(chosen[i]->count(), 0);
    }
    QVERIFY(m_program->editor.dumpText() == FixtureDump());
    QVERIFY(!m_program->program.setupTable().isSetupUnsaved(0));

    // General MIDI again, chosen in the list as the drummer does: today's
    // 128 texts, exactly.
    auto *list = m_program->find<QComboBox>("soundsList");
    m_program->showAndActivate();
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Home);
    QCOMPARE(m_program->program.sounds().chosen(), editor::SoundChoice::kGeneralMidi);
    QVERIFY(EntriesOf(*t1) == generalMidi);
    for (qsizetype i = 0; i < pads.size(); ++i) {
        QCOMPARE(pads[i]->currentIndex(), shown[i]);
        QCOMPARE(chosen[i]->count(), 0);
    }
    // The font that fits General MIDI's texts is the one it had before.
    const QFontMetrics metrics(t1->font());
    QCOMPARE(t1->font(), ui::PadSelector::FittingFont(m_program->form.font(), generalMidi.texts, t1->textWidth()));
    for (const QString &text : generalMidi.texts)
        QVERIFY2(metrics.horizontalAdvance(text) <= t1->textWidth(), qPrintable(text));
    qDeleteAll(chosen);
}

void SoundsRowTest::marksFollowTheNoteChosenTheSetupAndTheMap()
{
    loadFixture();
    QVERIFY(marks().isEmpty()); // none built under General MIDI
    // Setup 1 holds 35 + pad: the map plays them all but T1's (35) and
    // R4's (58), and plays 36, one up from T1's.
    const int t1 = dump::PadIndex("T1");
    const int r4 = dump::PadIndex("R4");
    std::vector<Sound> sounds;
    for (int pad = 0; pad < dump::kPadCount; ++pad)
        if (pad != t1 && pad != r4)
            sounds.push_back({FixtureNote(0, pad), "Sound"});
    sounds.push_back({FixtureNote(0, t1) + 1, "Sound"});
    addMap("kit.xml", sounds);
    const QString words = QStringLiteral("no sound in ")
        + QString::fromStdString(m_program->program.sounds().names().title());

    const QList<ui::PadSelector *> pads = selectors();
    const QList<QLabel *> badges = marks();
    QCOMPARE(badges.size(), 24);
    auto markedPads = [&] {
        QStringList marked;
        for (qsizetype i = 0; i < pads.size(); ++i) {
            const bool shows = !badges[i]->isHidden();
            const QString description = pads[i]->accessibleDescription();
            if (shows) {
                marked << pads[i]->objectName();
                if (description != words || badges[i]->toolTip() != words || badges[i]->accessibleName() != words)
                    return QStringList{"wrong words on " + pads[i]->objectName() + ": " + description};
            } else if (!description.isEmpty()) {
                return QStringList{"words left on " + pads[i]->objectName()};
            }
            // The selector's tool tip stays its pad's name.
            if (pads[i]->toolTip() != pads[i]->objectName())
                return QStringList{"tool tip changed on " + pads[i]->objectName()};
        }
        return marked;
    };
    QCOMPARE(markedPads(), (QStringList{"T1", "R4"}));
    // On the selector's top-left corner, over the picture.
    const QRect t1Place = pads.first()->geometry();
    QCOMPARE(badges.first()->geometry(), QRect(t1Place.topLeft() - QPoint(7, 7), QSize(14, 14)));
    QCOMPARE(m_program->form.childAt(t1Place.topLeft()), badges.first());
    // Spoken by its words, and the selector's description is heard too.
    QCOMPARE(QAccessible::queryAccessibleInterface(badges.first())->text(QAccessible::Name), words);
    QCOMPARE(QAccessible::queryAccessibleInterface(pads.first())->text(QAccessible::Description), words);

    // The drummer moves T1 one note up, to a note the map plays.
    m_program->showAndActivate();
    pads.first()->setFocus();
    QTest::keyClick(pads.first(), Qt::Key_Down);
    QCOMPARE(m_program->editor.padSelection(t1), FixtureNote(0, t1) + 1);
    QCOMPARE(markedPads(), QStringList{"R4"});
    QCOMPARE(QAccessible::queryAccessibleInterface(pads.first())->text(QAccessible::Description), QStringLiteral("T1"));

    // Setup 2 holds 40 + pad, some of which the map plays.
    QTest::mouseClick(m_program->find<QPushButton>("Option1(1)"), Qt::LeftButton);
    QStringList silent;
    for (ui::PadSelector *pad : pads) {
        const int note = FixtureNote(1, dump::PadIndex(pad->objectName().toStdString()));
        if (std::none_of(sounds.begin(), sounds.end(), [note](const Sound &sound) { return sound.note == note; }))
            silent << pad->objectName();
    }
    QVERIFY(!silent.isEmpty() && silent.size() < 24);
    QCOMPARE(markedPads(), silent);

    // General MIDI plays every note; the map again marks them again.
    m_program->program.sounds().choose(editor::SoundChoice::kGeneralMidi);
    QCOMPARE(markedPads(), QStringList());
    m_program->program.sounds().choose(0);
    QCOMPARE(markedPads(), silent);
}

// The choice is remembered: at the next start the pads go by the map's
// names before the window is first shown, and the list shows it chosen.
void SoundsRowTest::theRememberedMapNamesThePadsBeforeTheWindowShows()
{
    loadFixture();
    addMap("midimap.xml", {{FixtureNote(0, 0), "KDrumL"}});
    const QString title = QString::fromStdString(m_program->program.sounds().names().title());
    m_program.restart();
    QVERIFY(!m_program->form.isVisible());
    auto *t1 = m_program->find<QComboBox>("T1");
    QCOMPARE(t1->itemText(36), QStringLiteral("36 / C3"));
    QCOMPARE(t1->itemText(FixtureNote(0, 0)), QStringLiteral("35 / B2 / KDrumL"));
    auto *list = m_program->find<QComboBox>("soundsList");
    QCOMPARE(list->currentText(), title);
    QCOMPARE(marks().size(), 24);
    QCOMPARE(m_program->program.setupTable().soundNames().title(), title.toStdString());
}

void SoundsRowTest::theListGreysAMapThatNoLongerReads()
{
    addMap("first.xml", {{36, "Kick"}});
    addMap("second.xml", {{38, "Snare"}});
    auto *list = m_program->find<QComboBox>("soundsList");
    const QStringList titles = {m_program->program.sounds().maps()[0].title,
                                m_program->program.sounds().maps()[1].title};
    QCOMPARE(list->count(), 3);
    QCOMPARE(list->currentIndex(), 2);
    QCOMPARE(list->currentText(), titles[1]);
    QCOMPARE(list->itemText(0), QStringLiteral("General MIDI"));
    QCOMPARE(list->itemText(1), titles[0]);

    QVERIFY(QFile::remove(m_program.filePath("second.xml")));
    m_program.restart();
    list = m_program->find<QComboBox>("soundsList");
    const editor::SoundChoice::Map gone = m_program->program.sounds().maps()[1];
    QVERIFY(!gone.readable);
    QVERIFY(!gone.reason.isEmpty());
    // Listed still, by its remembered title, greyed, with the reason.
    QCOMPARE(list->count(), 3);
    QCOMPARE(list->itemText(2), titles[1]);
    const auto *items = qobject_cast<QStandardItemModel *>(list->model());
    QVERIFY(items->item(1)->isEnabled());
    QVERIFY(!items->item(2)->isEnabled());
    QCOMPARE(list->itemData(2, Qt::ToolTipRole).toString(), gone.reason);
    QCOMPARE(list->itemData(2, Qt::AccessibleTextRole).toString(), titles[1] + ", cannot be read: " + gone.reason);
    QCOMPARE(list->itemData(1, Qt::AccessibleTextRole), QVariant());
    // General MIDI in its place; the keys pass over the greyed entry.
    QCOMPARE(list->currentIndex(), 0);
    m_program->showAndActivate();
    list->setFocus();
    QTest::keyClick(list, Qt::Key_End);
    QCOMPARE(list->currentIndex(), 1);
    QCOMPARE(m_program->program.sounds().chosen(), 0);

    // Chosen all the same (as a screen reader may), it is refused and the
    // list goes back to the map in use.
    emit list->activated(2);
    QCOMPARE(list->currentIndex(), 1);
    QCOMPARE(m_program->program.sounds().chosen(), 0);
    QVERIFY(m_program->messages.status().contains(gone.reason));
}

void SoundsRowTest::fitShowsTheProposalInTheOverview()
{
    loadFixture();
    // Another layout: the kick on 24, the snare on 26. Setup 1's T1 holds
    // 35 (a kick), pad 3 in dump order 38 (a snare).
    addMap("other.xml", {{24, "Kick"}, {26, "Snare"}});
    m_program->showAndActivate();
    auto *fit = m_program->find<QPushButton>("fitSetup");
    QTest::mouseClick(fit, Qt::LeftButton);

    QCOMPARE(OpenWindows<ui::Overview>().size(), 1);
    ui::Overview *overview = OpenWindows<ui::Overview>().first();
    QVERIFY(QTest::qWaitForWindowExposed(overview));
    const editor::Comparison &comparison = m_program->program.comparison();
    QVERIFY(comparison.comparing());
    QCOMPARE(comparison.otherNote(0, 0), 24);
    QCOMPARE(comparison.otherNote(0, 3), 26);
    QCOMPARE(comparison.pad(0, 0), editor::Comparison::Pad::Differs);
    // A pad of no kind in the map stays: pad 2 holds 37, a side stick.
    QCOMPARE(comparison.otherNote(0, 2), FixtureNote(0, 2));
    // The overview marks the pad that would change.
    const QAbstractItemModel *table = overview->table()->model();
    int t1Column = -1;
    for (int column = 0; column < table->columnCount(); ++column)
        if (table->headerData(column, Qt::Horizontal).toString() == PadName(0))
            t1Column = column;
    QVERIFY(t1Column >= 0);
    QVERIFY(table->index(0, t1Column).data(editor::ComparedTable::DiffersRole).toBool());
    // Nothing held changed.
    QVERIFY(m_program->editor.dumpText() == FixtureDump());

    // Again: the one overview comes to the front.
    m_program->showAndActivate();
    QTest::mouseClick(fit, Qt::LeftButton);
    QCOMPARE(OpenWindows<ui::Overview>().size(), 1);
    QCOMPARE(OpenWindows<ui::Overview>().first(), overview);

    // Fitted to the map chosen before, the proposal ends with another choice.
    QVERIFY(m_program->program.sounds().choose(editor::SoundChoice::kGeneralMidi));
    QVERIFY(!comparison.comparing());
}

void SoundsRowTest::fitIsRefusedUnderGeneralMidiAndOpensNothing()
{
    loadFixture();
    m_program->messages.setStatus(QString());
    QTest::mouseClick(m_program->find<QPushButton>("fitSetup"), Qt::LeftButton);
    QVERIFY(OpenWindows<ui::Overview>().isEmpty());
    QVERIFY(!m_program->messages.status().isEmpty());
    QVERIFY(!m_program->program.comparison().comparing());
}

void SoundsRowTest::accessKeysReachTheRow()
{
    loadFixture();
    addMap("other.xml", {{24, "Kick"}});
    m_program->showAndActivate();
    QTest::keyClick(&m_program->form, Qt::Key_U, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), m_program->find<QWidget>("soundsList"));

    // An access key presses its button visibly, so the click comes a moment later.
    QTest::keyClick(&m_program->form, Qt::Key_F, Qt::AltModifier);
    QTRY_COMPARE(OpenWindows<ui::Overview>().size(), 1);
    delete OpenWindows<ui::Overview>().first();

    m_program->showAndActivate();
    QTest::keyClick(&m_program->form, Qt::Key_B, Qt::AltModifier);
    QTRY_VERIFY(m_program->form.findChild<ui::SoundsDialog *>());
    auto *dialog = m_program->form.findChild<ui::SoundsDialog *>();
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->windowModality(), Qt::WindowModal);
    dialog->reject();
    QTRY_VERIFY(!m_program->form.findChild<ui::SoundsDialog *>());
}

QTEST_MAIN(SoundsRowTest)
#include "soundsrow_test.moc"
