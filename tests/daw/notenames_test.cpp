// lib
#include "daw/notenames.h"
#include "dump/dumptext.h"
#include "editor/editor.h"
#include "editor/setuptable.h"
#include "editor/soundnames.h"
#include "tests/support/fixturedump.h"
#include "tests/support/fixturefile.h"
#include "tests/support/readfile.h"
#include "tests/support/recordingbox.h"

// Qt
#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

// Std
#include <array>
#include <memory>

namespace {

using editor::SetupTable;
using testsupport::FixtureDump;
using testsupport::ReadFile;
using testsupport::WriteFile;

// What an element may hold and carry, by the rules of the MIDI Name Document
// 1.0 DTD (MIDINameDocument10.dtd, as Ardour's source carries it) for every
// element the document uses. No Debian package ships that DTD for xmllint to
// validate against, so its rules are written out here: children as a pattern
// over their names, each followed by one blank.
struct ElementRule
{
    // Compared exactly with the tag name the parser reports. RuleOf returns the first entry with
    // that name.
    const char *name;
    // An empty string differs from nullptr. It becomes the pattern "^$", so the element may hold
    // no child element and, after trimming, no text.
    const char *children; // nullptr: text only (#PCDATA)
    // Each attribute listed here that the element lacks adds a "lacks" problem.
    QStringList required;
    // An attribute found in neither this list nor the required one adds a "carries" problem.
    QStringList optional;
};

// Replaces each "%1" in a children pattern. The trailing blank matches the blank the reader
// appends after every child name, so "(%1)*" accepts any run of these four list elements.
const QString kNameList = QStringLiteral("(PatchNameList|NoteNameList|ControlNameList|ValueNameList) ");

// Built once on first call as a function-local static, so the pointers RuleOf hands out stay valid
// for the rest of the run. An element missing from this table is reported as outside the document
// type. For example, "Author (MasterDeviceNames )+" accepts the child string "Author
// MasterDeviceNames MasterDeviceNames ".
const QList<ElementRule> &Rules()
{
    static const QList<ElementRule> rules = {
        {"MIDINameDocument", "Author (MasterDeviceNames )+", {}, {}},
        {"Author", nullptr, {}, {}},
        {"MasterDeviceNames",
         "Manufacturer (Model )+(CustomDeviceMode |SupportsStandardDeviceMode )+(ChannelNameSet )*(%1)*",
         {},
         {}},
        {"Manufacturer", nullptr, {}, {}},
        {"Model", nullptr, {}, {}},
        {"CustomDeviceMode", "(DeviceModeEnable )?(DeviceModeDisable )?ChannelNameSetAssignments (%1)*", {"Name"}, {}},
        {"ChannelNameSetAssignments", "(ChannelNameSetAssign )+", {}, {}},
        {"ChannelNameSetAssign", "", {"Channel", "NameSet"}, {}},
        {"ChannelNameSet",
         "AvailableForChannels ((NoteNameList|UsesNoteNameList) )?((ControlNameList|UsesControlNameList) )?"
         "(PatchBank )+",
         {"Name"},
         {}},
        {"AvailableForChannels", "(AvailableChannel )+", {}, {}},
        {"AvailableChannel", "", {"Channel"}, {"Available"}},
        {"PatchBank", "(MIDICommands )?(UsesPatchNameList |PatchNameList )", {}, {"Name", "ROM"}},
        {"PatchNameList", "(Patch )*", {}, {"Name"}},
        {"Patch",
         "(PatchMIDICommands )?(ChannelNameSetAssignments )?((NoteNameList|UsesNoteNameList) )?"
         "((ControlNameList|UsesControlNameList) )?",
         {"Number", "Name"},
         {"ProgramChange"}},
        {"UsesNoteNameList", "", {"Name"}, {}},
        {"NoteNameList", "((NoteGroup|Note) )+", {}, {"Name"}},
        {"Note", "", {"Number", "Name"}, {}},
    };
    return rules;
}

// Linear search over the rules. Callers skip every check for a name it does not find.
const ElementRule *RuleOf(const QString &name)
{
    for (const ElementRule &rule : Rules())
        if (name == QLatin1String(rule.name))
            return &rule;
    return nullptr;
}

// The document read back by a real XML parser: every setup's note names as
// "number name" lines, and whatever breaks the DTD's rules or the names'
// links between device modes, channel name sets and note name lists.
struct ReadBack
{
    // Text of the last Model element closed, after entity decoding.
    QString model;
    // Name of each CustomDeviceMode in document order. It is later compared with the channel name
    // sets' names, order included.
    QStringList modes;
    // Index N-1 is filled from the note name list named "Setup N". A setup whose list never
    // appears keeps an empty list.
    std::array<QStringList, dump::kSetupCount> notes;
    // Each channel name set's patches as Qtractor's loader reads them: it
    // finds a note list only through a patch's UsesNoteNameList, and files a
    // patch with no ProgramChange under every program. "Setup 1: 1 Setup 1
    // uses Setup 1"; "program 3" where a patch names a program.
    QStringList patches;
    // Empty means the document passed. Tests compare this with an empty list so each message shows
    // in the failure output.
    QStringList problems;
};

// Reads the document in one streaming pass. A stack of open elements collects each element's child
// names and text, and the maps record links between modes, sets and lists. Once the stream ends,
// the links are cross-checked.
ReadBack ReadDocument(const QByteArray &bytes)
{
    ReadBack read;
    QXmlStreamReader xml(bytes);
    // One entry per element not yet closed. The children string lists its direct children's names,
    // each followed by a blank, in the form the rule patterns expect.
    struct Open
    {
        QString name;
        QString children;
        QString text;
    };
    QList<Open> open;
    // Every set gets an entry when it opens and stays empty until a set-level UsesNoteNameList
    // fills it.
    QMap<QString, QString> setUses;      // channel name set -> note name list it uses
    QMap<QString, QStringList> assigned; // device mode -> "channel:name set"
    QStringList sets;
    // An entry is created when a list opens, so a list with no Note still exists and is checked.
    QMap<QString, QStringList> lists; // note name list -> notes
    QString currentMode;
    QString currentList;
    bool dtdSeen = false;

    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartDocument:
            // Reports any declaration other than version 1.0 with UTF-8 encoding.
            if (xml.documentVersion() != QLatin1String("1.0") || xml.documentEncoding() != QLatin1String("UTF-8"))
                read.problems << QStringLiteral("declaration: version %1, encoding %2")
                                     .arg(xml.documentVersion(), xml.documentEncoding());
            break;
        case QXmlStreamReader::DTD:
            // Name, public id and system id must all match exactly. Otherwise dtdSeen stays false
            // and the "no DOCTYPE" problem is added after the loop.
            dtdSeen = xml.dtdName() == QLatin1String("MIDINameDocument")
                && xml.dtdPublicId() == QLatin1String("-//MIDI Manufacturers Association//DTD MIDINameDocument 1.0//EN")
                && xml.dtdSystemId() == QLatin1String("http://www.midi.org/dtds/MIDINameDocument10.dtd");
            break;
        case QXmlStreamReader::StartElement: {
            const QString name = xml.name().toString();
            // The child is recorded on its parent before it is pushed itself. An element opened
            // with an empty stack is the root and must be MIDINameDocument.
            if (!open.isEmpty())
                open.last().children += name + QLatin1Char(' ');
            else if (name != QLatin1String("MIDINameDocument"))
                read.problems << QStringLiteral("root element %1").arg(name);
            // Pushed even when no rule exists, so the pop at its end tag stays paired with it.
            open.append({name, QString(), QString()});
            const ElementRule *rule = RuleOf(name);
            if (!rule) {
                read.problems << QStringLiteral("element %1 not in the document type").arg(name);
                // An unknown element gets no attribute checks and no linking.
                break;
            }
            // Keys seen here are checked afterwards against the required list.
            QStringList seen;
            for (const QXmlStreamAttribute &attribute : xml.attributes()) {
                const QString key = attribute.name().toString();
                seen << key;
                if (!rule->required.contains(key) && !rule->optional.contains(key))
                    read.problems << QStringLiteral("%1 carries %2").arg(name, key);
            }
            for (const QString &key : rule->required)
                if (!seen.contains(key))
                    read.problems << QStringLiteral("%1 lacks %2").arg(name, key);
            const QXmlStreamAttributes attributes = xml.attributes();
            const QString nameAttribute = attributes.value(QStringLiteral("Name")).toString();
            const QString channel = attributes.value(QStringLiteral("Channel")).toString();
            // A missing Available attribute reads as empty and so is reported too.
            if (name == QLatin1String("AvailableChannel")
                && attributes.value(QStringLiteral("Available")) != QLatin1String("true"))
                read.problems << QStringLiteral("channel %1 not available").arg(channel);
            // currentMode stays set until the next CustomDeviceMode and keys the
            // ChannelNameSetAssign elements that follow.
            if (name == QLatin1String("CustomDeviceMode")) {
                currentMode = nameAttribute;
                read.modes << nameAttribute;
            } else if (name == QLatin1String("ChannelNameSetAssign")) {
                // Stored as "channel:set", for example "3:Setup 3".
                assigned[currentMode] << channel + QLatin1Char(':')
                        + attributes.value(QStringLiteral("NameSet")).toString();
            } else if (name == QLatin1String("ChannelNameSet")) {
                // The bare setUses lookup inserts an empty entry, so a set that never uses a list
                // is still in the map. The missing-list check skips it because its value is empty.
                sets << nameAttribute;
                setUses[nameAttribute];
            } else if (name == QLatin1String("Patch")) {
                // The set name comes from the most recently opened ChannelNameSet. For example,
                // Number 2 and Name "Setup 2" give "Setup 2: 2 Setup 2".
                QString patch = sets.last() + QStringLiteral(": ")
                    + attributes.value(QStringLiteral("Number")).toString() + QLatin1Char(' ') + nameAttribute;
                if (attributes.hasAttribute(QStringLiteral("ProgramChange")))
                    patch += QStringLiteral(" program ") + attributes.value(QStringLiteral("ProgramChange")).toString();
                read.patches << patch;
            } else if (name == QLatin1String("UsesNoteNameList")) {
                // This element is already on the stack, so its parent sits second from the top.
                // Under a Patch the reference goes onto that patch's line; anywhere else it is the
                // set's own reference.
                if (open.size() >= 2 && open.at(open.size() - 2).name == QLatin1String("Patch"))
                    read.patches.last() += QStringLiteral(" uses ") + nameAttribute;
                else
                    setUses[sets.last()] = nameAttribute;
            } else if (name == QLatin1String("NoteNameList")) {
                // The bare lookup creates the entry, so an empty list still counts as existing and
                // used.
                currentList = nameAttribute;
                lists[currentList];
            } else if (name == QLatin1String("Note")) {
                // Filed under the list opened last. The NoteNameList pattern keeps Note elements
                // inside their list.
                lists[currentList] << attributes.value(QStringLiteral("Number")).toString() + QLatin1Char(' ')
                        + nameAttribute;
            }
            break;
        }
        case QXmlStreamReader::Characters:
            // Gathers all text on the innermost element, including whitespace between tags. The
            // end-tag check therefore trims it before judging.
            if (!open.isEmpty())
                open.last().text += xml.text();
            break;
        case QXmlStreamReader::EndElement: {
            // Start and end tags pair up in a well-formed document, so the popped entry is this
            // element.
            const Open element = open.takeLast();
            const ElementRule *rule = RuleOf(element.name);
            if (!rule)
                break;
            if (!rule->children) {
                if (!element.children.isEmpty())
                    read.problems << QStringLiteral("%1 holds elements").arg(element.name);
                // Only text-only elements can give the model, for example "Halvoro (kit.syx)".
                if (element.name == QLatin1String("Model"))
                    read.model = element.text;
            } else {
                // The pattern is anchored at both ends so the whole child string must match.
                // "(Patch )*" accepts "" as well as "Patch Patch ". NoteNameList's "+" rejects "",
                // which the third check in documentKeepsTheRulesOfItsDocumentType relies on.
                const QString pattern = QString::fromLatin1(rule->children).replace(QStringLiteral("%1"), kNameList);
                const QRegularExpression allowed(QLatin1Char('^') + pattern + QLatin1Char('$'));
                if (!allowed.match(element.children).hasMatch())
                    read.problems << QStringLiteral("%1 holds \"%2\"").arg(element.name, element.children);
                // An element with child elements may hold only whitespace between them.
                if (!element.text.trimmed().isEmpty())
                    read.problems << QStringLiteral("%1 holds text").arg(element.name);
            }
            break;
        }
        default:
            break;
        }
    }
    // The parser stops at its first error, which also ends the loop, so only that one message is
    // added.
    if (xml.hasError())
        read.problems << QStringLiteral("not well-formed: ") + xml.errorString();
    if (!dtdSeen)
        read.problems << QStringLiteral("no DOCTYPE of the MIDI Name Document 1.0");

    // Every device mode gives all 16 channels its own set; every set is
    // offered on all 16 and uses a list that exists; no list goes unused.
    for (auto mode = assigned.cbegin(); mode != assigned.cend(); ++mode) {
        QStringList expected;
        // The mode's own name serves as the set name. Mode "Setup 3" must therefore assign "Setup
        // 3" to channels 1 through 16 in that order, since the list comparison counts order.
        for (int channel = 1; channel <= 16; ++channel)
            expected << QStringLiteral("%1:%2").arg(channel).arg(mode.key());
        if (mode.value() != expected)
            read.problems << QStringLiteral("%1 assigns %2").arg(mode.key(), mode.value().join(QLatin1Char(',')));
    }
    // Requires exactly one set per mode, with the same names in the same order.
    if (sets != read.modes)
        read.problems << QStringLiteral("channel name sets %1").arg(sets.join(QLatin1Char(',')));
    for (auto set = setUses.cbegin(); set != setUses.cend(); ++set)
        if (!set.value().isEmpty() && !lists.contains(set.value()))
            read.problems << QStringLiteral("%1 uses a missing list %2").arg(set.key(), set.value());
    for (auto list = lists.cbegin(); list != lists.cend(); ++list) {
        // setUses is keyed by set name but looked up here by list name. List "Setup 4" passes only
        // if set "Setup 4" uses it.
        if (setUses.value(list.key()) != list.key())
            read.problems << QStringLiteral("list %1 is not used by its setup").arg(list.key());
        // mid(6) drops the six characters of "Setup ". "Setup 16" gives index 15, while a
        // non-numeric rest gives 0 and then -1, which is rejected.
        const int setup = list.key().mid(6).toInt() - 1;
        if (list.key().startsWith(QLatin1String("Setup ")) && setup >= 0 && setup < dump::kSetupCount)
            read.notes[static_cast<std::size_t>(setup)] = list.value();
        else
            read.problems << QStringLiteral("list %1 of no setup").arg(list.key());
    }
    return read;
}

// Setup 0-15 of the fixture with its 24 fields replaced: every pad holds FF
// (no note) but those named ("T2=26"); cutAt names a pad inside whose field
// the dump ends.
std::string DumpWith(int setup, const QStringList &fields, const QString &cutAt)
{
    // Starts from the unchanged fixture each time, so the other setups keep the fixture's notes.
    std::string text = FixtureDump();
    // Clears every pad first, so only the fields named afterwards hold notes.
    for (int pad = 0; pad < dump::kPadCount; ++pad)
        dump::ReplaceField(text, dump::FieldPosition(setup, pad), "FF");
    for (const QString &field : fields) {
        // "T2=26" splits into pad "T2" and the text "26". That text is written unchecked, so rows
        // can plant fields such as "G1" or "2 ".
        const QStringList parts = field.split(QLatin1Char('='));
        dump::ReplaceField(text, dump::FieldPosition(setup, dump::PadIndex(parts[0].toStdString())),
                           parts[1].toStdString());
    }
    // Truncates the dump where the cut pad's field starts, dropping that pad and everything after
    // it. Cut at E1, the last row keeps T1 and loses E1, L5 and R4.
    if (!cutAt.isEmpty())
        text.resize(static_cast<std::size_t>(dump::FieldPosition(setup, dump::PadIndex(cutAt.toStdString()))));
    return text;
}

QStringList FolderEntries(const QString &folder)
{
    // Hidden and system entries are included and the list is sorted by name. A stray temporary
    // file left by an export therefore changes the comparison.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// The pads follow the order the names list them in, not T1 first. Every pad holds hex 24, which is
// note 36.
const QString kAllPadsOfOneNote = QStringLiteral(
    "36 E4, E3, E2, E1, T4, F3, T3, T2, R4, F1, R3, T1, R2, R1, F2, C4, C3, C2, C1, L1, L2, L3, L4, L5 Bass Drum 1");

} // namespace

// QTest runs every private slot between init and cleanup, so each test gets a new folder, editor
// and table.
class NoteNamesTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void documentReadBackNamesEveryNote_data();
    void documentReadBackNamesEveryNote();
    void documentKeepsTheRulesOfItsDocumentType();
    void namesComeFromTheChosenMap();
    void reaperLinesAreExact_data();
    void reaperLinesAreExact();
    void exportWritesTheFormatOfTheNameAndSaysWhere_data();
    void exportWritesTheFormatOfTheNameAndSaysWhere();
    void defaultNamesFollowTheDump_data();
    void defaultNamesFollowTheDump();

private:
    // The rows both formats are read against: one setup's fields changed,
    // the names expected for it as "number name" lines.
    static void addDumpRows();

    std::unique_ptr<QTemporaryDir> m_folder;
    // Declared before m_editor, which takes it and m_box by reference, so both are built before
    // the editor and destroyed after it.
    editor::Messages m_messages;
    testsupport::RecordingBox m_box;
    std::unique_ptr<editor::Editor> m_editor;
    std::unique_ptr<SetupTable> m_table;
};

// The editor is loaded with the fixture dump, which tests then change or replace.
void NoteNamesTest::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    m_editor = std::make_unique<editor::Editor>(m_messages, m_box);
    m_table = std::make_unique<SetupTable>(*m_editor);
    m_editor->setDumpText(FixtureDump());
}

// The table is destroyed before the editor it was built on, and the folder last.
void NoteNamesTest::cleanup()
{
    m_table.reset();
    m_editor.reset();
    m_folder.reset();
}

// Shared by documentReadBackNamesEveryNote_data and reaperLinesAreExact_data, so both formats are
// checked against the same expectations.
void NoteNamesTest::addDumpRows()
{
    // clang-format off
    QTest::addColumn<int>("setup");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("cutAt");
    QTest::addColumn<QStringList>("names");

    // Field values are hex: 23 gives note 35 and 26 gives 38. Pads sharing a note share one line.
    QTest::newRow("notes shared, pads in the window's order") << 2
        << QStringList{"E1=26", "T1=23", "T2=26", "R1=23"} << ""
        << QStringList{"35 T1, R1 Acoustic Bass", "38 E1, T2 Acoustic Snare"};
    // 52 gives 82, 22 gives 34, 51 gives 81 and 02 gives 2. Lines come sorted by note, and of
    // these notes only 81 gets a drum name.
    QTest::newRow("notes without a drum name, either side of the map") << 5
        << QStringList{"L3=52", "C2=22", "F1=51", "E4=02"} << ""
        << QStringList{"2 E4", "34 C2", "81 F1 Open Triangle", "82 L3"};
    // The two ends of the note range, 00 and hex 7F.
    QTest::newRow("notes 0 and 127") << 0 << QStringList{"R4=00", "C1=7F"} << ""
        << QStringList{"0 R4", "127 C1"};
    QTest::newRow("every pad sends one note") << 9
        << QStringList{"T1=24", "T2=24", "T3=24", "T4=24", "E1=24", "E2=24", "E3=24", "E4=24",
                       "C1=24", "C2=24", "C3=24", "C4=24", "F1=24", "F2=24", "F3=24",
                       "L1=24", "L2=24", "L3=24", "L4=24", "L5=24", "R1=24", "R2=24", "R3=24", "R4=24"} << ""
        << QStringList{kAllPadsOfOneNote};
    // Setup index 6 yields no lines at all.
    QTest::newRow("a setup with no note") << 6 << QStringList{} << "" << QStringList{};
    // Of these six fields only E1 holds a note; the other five produce no line.
    QTest::newRow("fields that hold no note") << 11
        << QStringList{"T1=80", "T2=9A", "T3=G1", "T4=2 ", "E1=26", "E2=-1"} << ""
        << QStringList{"38 E1 Acoustic Snare"};
    // The dump is cut at E1, so only T1's note survives.
    QTest::newRow("the dump ends inside a field") << 15
        << QStringList{"T1=24", "E1=24", "L5=26", "R4=26"} << "E1"
        << QStringList{"36 T1 Bass Drum 1"};
    // clang-format on
}

void NoteNamesTest::documentReadBackNamesEveryNote_data()
{
    addDumpRows();
}

void NoteNamesTest::documentReadBackNamesEveryNote()
{
    QFETCH(int, setup);
    QFETCH(QStringList, fields);
    QFETCH(QString, cutAt);
    QFETCH(QStringList, names);

    // The unchanged fixture is read first. This shows it already passes and gives the expected
    // notes for the fifteen setups left alone.
    const ReadBack fixture = ReadDocument(QByteArray::fromStdString(daw::MidiNameDocument(*m_table, "kit.syx")));
    QCOMPARE(fixture.problems, QStringList());
    m_editor->setDumpText(DumpWith(setup, fields, cutAt));
    const ReadBack read = ReadDocument(QByteArray::fromStdString(daw::MidiNameDocument(*m_table, "kit.syx")));
    QCOMPARE(read.problems, QStringList());

    // The model is the instrument name followed by the dump's file name in parentheses.
    QCOMPARE(read.model, QStringLiteral("Halvoro (kit.syx)"));
    QStringList modes;
    for (int s = 1; s <= 16; ++s)
        modes << QStringLiteral("Setup %1").arg(s);
    QCOMPARE(read.modes, modes);
    QStringList patches;
    for (int s = 0; s < dump::kSetupCount; ++s) {
        const auto at = static_cast<std::size_t>(s);
        QCOMPARE(read.notes[at], s == setup ? names : fixture.notes[at]);
        // One patch per setup, numbered as the setup, that uses its list
        // where it has one.
        QString patch = QStringLiteral("Setup %1: %1 Setup %1").arg(s + 1);
        if (!read.notes[at].isEmpty())
            patch += QStringLiteral(" uses Setup %1").arg(s + 1);
        patches << patch;
    }
    QCOMPARE(read.patches, patches);
    // The fixture's own first setup, spelt out once: pad k holds note 35 + k.
    QCOMPARE(fixture.notes[0].first(), QStringLiteral("35 T1 Acoustic Bass"));
    QCOMPARE(fixture.notes[0].last(), QStringLiteral("58 R4 Vibraslap"));
    QCOMPARE(fixture.notes[0].size(), 24);
}

void NoteNamesTest::documentKeepsTheRulesOfItsDocumentType()
{
    // A dump name with every character XML reserves, one beyond ASCII and a
    // control character that XML cannot carry at all.
    const QString dumpName = QStringLiteral("Gig & <Probe> \"f\u00FCr\" 'Tom'\u0001.syx");
    const QByteArray bytes = QByteArray::fromStdString(daw::MidiNameDocument(*m_table, dumpName));
    // The exact prolog bytes, each line ending in a single LF.
    QVERIFY(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE MIDINameDocument PUBLIC "
                             "\"-//MIDI Manufacturers Association//DTD MIDINameDocument 1.0//EN\" "
                             "\"http://www.midi.org/dtds/MIDINameDocument10.dtd\">\n<MIDINameDocument>\n"));
    QVERIFY(bytes.endsWith("</MIDINameDocument>\n"));
    QVERIFY(!bytes.contains('\r'));
    // U+00FC must appear as its UTF-8 bytes C3 BC.
    QVERIFY(bytes.contains("f\xC3\xBC"
                           "r"));
    ReadBack read = ReadDocument(bytes);
    QCOMPARE(read.problems, QStringList());
    // After read-back the reserved characters come back unchanged and U+0001 comes back as U+FFFD.
    QCOMPARE(read.model, QStringLiteral("Halvoro (Gig & <Probe> \"f\u00FCr\" 'Tom'\uFFFD.syx)"));

    // A dump whose setups hold no note at all still makes a whole document,
    // and a dump with no file name yet is the instrument alone.
    std::string empty = FixtureDump();
    // Sets every pad of all setups to FF, so no setup holds a note.
    for (int s = 0; s < dump::kSetupCount; ++s)
        for (int pad = 0; pad < dump::kPadCount; ++pad)
            dump::ReplaceField(empty, dump::FieldPosition(s, pad), "FF");
    m_editor->setDumpText(empty);
    // An empty dump name makes the model the instrument name without parentheses.
    read = ReadDocument(QByteArray::fromStdString(daw::MidiNameDocument(*m_table, QString())));
    QCOMPARE(read.problems, QStringList());
    QCOMPARE(read.model, QStringLiteral("Halvoro"));
    // All sixteen modes are still written when no setup holds a note.
    QCOMPARE(read.modes.size(), 16);

    // The rules above catch what breaks them: a note name list with no note.
    m_editor->setDumpText(DumpWith(0, {"T1=23"}, QString()));
    const QByteArray lone = QByteArray::fromStdString(daw::MidiNameDocument(*m_table, "k.syx"))
                                .replace("<Note Number=\"35\" Name=\"T1 Acoustic Bass\"/>", "");
    QCOMPARE(ReadDocument(lone).problems, QStringList{"NoteNameList holds \"\""});
}

void NoteNamesTest::namesComeFromTheChosenMap()
{
    // E2 and T1 share a note the map names, R4 and L3 send notes it leaves
    // out; one name holds XML's markup characters.
    m_editor->setDumpText(DumpWith(0, {"T1=23", "E2=23", "C1=24", "F1=26", "L3=52", "R4=25"}, QString()));
    // Kept so the General MIDI output can be compared byte for byte after the map is swapped back.
    const std::string generalMidiDocument = daw::MidiNameDocument(*m_table, "kit.syx");
    const std::string generalMidiReaper = daw::ReaperNoteNames(*m_table, 0);
    // C1=24 gives 36, R4=25 gives 37 and F1=26 gives 38. Note 82 has no General MIDI name, so its
    // line ends at the pad.
    QCOMPARE(QString::fromStdString(generalMidiReaper),
             QStringLiteral("# MIDI note/CC name map\n35 E2, T1 Acoustic Bass\n36 C1 Bass Drum 1\n37 R4 Side Stick\n"
                            "38 F1 Acoustic Snare\n82 L3\n"));

    // A map naming notes 35, 36, 38 and 40, with one name holding &, < and >.
    sounds::NoteList list;
    list.name = "DRSKit";
    list.title = "DrumGizmo: DRSKit";
    list.sounds[35] = "Kick Left";
    list.sounds[36] = "Kick & <Right>";
    list.sounds[38] = "Snare";
    list.sounds[40] = "Snare";
    m_table->setSoundNames(editor::SoundNames(list));

    // Note 37 has no sound in this map, so R4 loses its General MIDI name. The markup characters
    // appear raw in these lines.
    const QStringList names{"35 E2, T1 Kick Left", "36 C1 Kick & <Right>", "37 R4", "38 F1 Snare", "82 L3"};
    QString reaper = QStringLiteral("# MIDI note/CC name map\n");
    for (const QString &line : names)
        reaper += line + QLatin1Char('\n');
    QCOMPARE(QString::fromStdString(daw::ReaperNoteNames(*m_table, 0)), reaper);
    // The read-back passing shows the document escapes the markup characters, and the decoded
    // names equal the plain lines.
    const ReadBack read = ReadDocument(QByteArray::fromStdString(daw::MidiNameDocument(*m_table, "kit.syx")));
    QCOMPARE(read.problems, QStringList());
    QCOMPARE(read.notes[0], names);
    // Setup 2, untouched, sends 40 to 63: only 40 has a sound.
    QCOMPARE(read.notes[1].first(), QStringLiteral("40 T1 Snare"));
    QCOMPARE(read.notes[1].at(1), QStringLiteral("41 E2"));

    // General MIDI again gives back every byte.
    m_table->setSoundNames(editor::SoundNames());
    QCOMPARE(daw::MidiNameDocument(*m_table, "kit.syx"), generalMidiDocument);
    QCOMPARE(daw::ReaperNoteNames(*m_table, 0), generalMidiReaper);
}

void NoteNamesTest::reaperLinesAreExact_data()
{
    addDumpRows();
}

void NoteNamesTest::reaperLinesAreExact()
{
    QFETCH(int, setup);
    QFETCH(QStringList, fields);
    QFETCH(QString, cutAt);
    QFETCH(QStringList, names);

    m_editor->setDumpText(DumpWith(setup, fields, cutAt));
    // The header line comes first and each line ends in LF. The empty row expects the header
    // alone.
    QString expected = QStringLiteral("# MIDI note/CC name map\n");
    for (const QString &line : names)
        expected += line + QLatin1Char('\n');
    // The setup index is passed as it stands, 0 to 15.
    QCOMPARE(QString::fromStdString(daw::ReaperNoteNames(*m_table, setup)), expected);
}

void NoteNamesTest::exportWritesTheFormatOfTheNameAndSaysWhere_data()
{
    // clang-format off
    QTest::addColumn<QString>("target");    // in the dump's folder; "/" at the end: a folder of that name is there
    QTest::addColumn<int>("setup");
    QTest::addColumn<QString>("written");   // "midnam", "reaper", or the reason it is not
    QTest::addColumn<bool>("holdsDump");

    // The format follows the target's extension. Setup index 4 is the setup called 5.
    QTest::newRow("a MIDI Name Document") << "kit.midnam" << 4 << "midnam" << true;
    QTest::newRow("Reaper's names of setup 5") << "kit-setup-5.txt" << 4 << "reaper" << true;
    // older.txt already exists and is overwritten with the new names.
    QTest::newRow("over a file the user chose") << "older.txt" << 15 << "reaper" << true;
    // Loads an empty dump text.
    QTest::newRow("no dump") << "kit.midnam" << 0 << "NO DUMP LOADED" << false;
    QTest::newRow("another extension") << "kit.csv" << 0 << "NAME MUST END IN .midnam OR .txt" << true;
    // The extension check is case sensitive.
    QTest::newRow("an extension in capitals") << "kit.MIDNAM" << 0 << "NAME MUST END IN .midnam OR .txt" << true;
    QTest::newRow("no extension") << "kit" << 0 << "NAME MUST END IN .midnam OR .txt" << true;
    // An empty target makes the path the folder itself plus "/".
    QTest::newRow("no name") << "" << 0 << "NO FILE NAME GIVEN" << true;
    QTest::newRow("a folder's name") << "names.midnam/" << 0 << "NAME IS A FOLDER" << true;
    QTest::newRow("a missing folder") << "gone/kit.midnam" << 0 << "FOLDER NOT FOUND" << true;
    // Index 16 would be a seventeenth setup.
    QTest::newRow("setup 17") << "kit.txt" << 16 << "NO SUCH SETUP" << true;
    // dump.txt ends in .txt but is refused because it is the dump path passed in.
    QTest::newRow("the text dump itself") << "dump.txt" << 0 << "NAME IS THE DUMP'S OWN FILE" << true;
    // clang-format on
}

void NoteNamesTest::exportWritesTheFormatOfTheNameAndSaysWhere()
{
    QFETCH(QString, target);
    QFETCH(int, setup);
    QFETCH(QString, written);
    QFETCH(bool, holdsDump);

    // Both files are written afresh in every row, since init gives each row a new folder.
    QVERIFY(WriteFile(m_folder->filePath("dump.txt"), testsupport::FixtureDumpFile()));
    QVERIFY(WriteFile(m_folder->filePath("older.txt"), "36 Kick\n"));
    if (target.endsWith(QLatin1Char('/'))) {
        QVERIFY(QDir(m_folder->path()).mkdir(target));
        // The slash is chopped so the path names the folder just made.
        target.chop(1);
    }
    m_editor->setDumpText(holdsDump ? FixtureDump() : std::string());
    const QString dumpPath = m_folder->filePath("dump.txt");
    const QString path = target.isEmpty() ? m_folder->path() + QLatin1Char('/') : m_folder->filePath(target);
    const QStringList before = FolderEntries(m_folder->path());
    const QByteArray dumpBefore = ReadFile(dumpPath);

    // The dump path goes in too. It is checked against the target, and its file name, not the full
    // path, appears in the document's model.
    const editor::Outcome said = daw::ExportNoteNames(*m_table, dumpPath, path, setup);

    // The dump file is left untouched in every row.
    QCOMPARE(ReadFile(dumpPath), dumpBefore);
    if (written == QLatin1String("midnam") || written == QLatin1String("reaper")) {
        QVERIFY(said.done());
        QCOMPARE(said.words(), QStringLiteral("NOTE NAMES SAVED: ") + path);
        const std::string expected = written == QLatin1String("midnam")
            ? daw::MidiNameDocument(*m_table, QStringLiteral("dump.txt"))
            : daw::ReaperNoteNames(*m_table, setup);
        QCOMPARE(ReadFile(path), QByteArray::fromStdString(expected));
        // A new target joins the listing. older.txt is already there, so the listing stays the
        // same.
        QStringList after = before;
        if (!after.contains(target))
            after << target;
        after.sort();
        QCOMPARE(FolderEntries(m_folder->path()), after);
    } else {
        QVERIFY(!said.done());
        QCOMPARE(said.words(), QStringLiteral("NOTE NAMES NOT SAVED: ") + written);
        QCOMPARE(FolderEntries(m_folder->path()), before);
        // A refused export leaves older.txt's content as it was.
        QCOMPARE(ReadFile(m_folder->filePath("older.txt")), QByteArray("36 Kick\n"));
    }
}

void NoteNamesTest::defaultNamesFollowTheDump_data()
{
    // clang-format off
    QTest::addColumn<QString>("dumpPath");
    QTest::addColumn<int>("setup");
    QTest::addColumn<QString>("midnam");
    QTest::addColumn<QString>("reaper");

    // The dump's extension gives way to .midnam. The other name adds "-setup-N" with N = setup +
    // 1.
    QTest::newRow("a binary dump") << "/home/me/kit.syx" << 2 << "kit.midnam" << "kit-setup-3.txt";
    QTest::newRow("a text dump, setup 16") << "/home/me/Gig 2026.txt" << 15 << "Gig 2026.midnam"
                                           << "Gig 2026-setup-16.txt";
    // Only the last extension is dropped.
    QTest::newRow("dots in the name") << "/d/kit.v2.syx" << 0 << "kit.v2.midnam" << "kit.v2-setup-1.txt";
    QTest::newRow("no extension") << "/d/kit" << 0 << "kit.midnam" << "kit-setup-1.txt";
    // With no file name, a fixed base name is used.
    QTest::newRow("no file name yet") << "/d/" << 0 << "halvoro.midnam" << "halvoro-setup-1.txt";
    // clang-format on
}

void NoteNamesTest::defaultNamesFollowTheDump()
{
    QFETCH(QString, dumpPath);
    QFETCH(int, setup);
    QFETCH(QString, midnam);
    QFETCH(QString, reaper);

    // The names depend only on the path and the setup index, so no editor or dump is needed.
    const daw::NoteNamesFiles names = daw::NoteNamesFileNames(dumpPath, setup);
    QCOMPARE(names.midnam, midnam);
    QCOMPARE(names.reaper, reaper);
}

// Builds main to run every private slot. The moc include is needed because the Q_OBJECT class is
// declared in this file.
QTEST_MAIN(NoteNamesTest)
#include "notenames_test.moc"
