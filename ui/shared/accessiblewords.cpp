/*
 * Holds what screen readers say for the windows' controls and hands it out. Single controls are
 * found by design name in a constant table, controls that come in arrays are named by small
 * builders, and other phrases are made by plain functions. SetAccessibleWords puts a SpokenWords
 * on a widget. For drop-down lists, LabelledLists and spin boxes it also ties the words to a
 * label, and it makes a hidden label when the control has no caption. The hidden labels are the
 * only thing the code leaves behind, parented to the control's parent.
 */
#include "ui/shared/accessiblewords.h"

// lib
#include "ui/widgets/labelledlist.h"
#include "ui/widgets/messageline.h"
#include "ui/widgets/refreshinglist.h"

// Qt
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>

// Std
#include <array>

namespace ui {

namespace {

// One row of the table: the design name WordsFor looks up, then the three texts that become a
// SpokenWords; a row that gives no no-entry text gets an empty one.
struct ControlWords
{
    // A string_view, so the comparison in WordsFor compares the characters of the two names rather
    // than their addresses.
    std::string_view control;
    const char *name;
    const char *description;
    const char *noEntry = "";
};

// Shared by the three port lists: what each reads while no port is chosen.
constexpr const char *kNoPortChosen = "No port chosen";
// What each message line reads while it shows no message.
constexpr const char *kEmptyLine = "empty";

// Every single control of the windows a person hears about. Labels with a
// text are spoken by their text and are not listed.
constexpr std::array<ControlWords, 56> kControlWords = {{
    {"drvDriver", "Drive", "The drive whose folders the folder list shows"},
    {"DirDirectoryList", "Folders", "Enter or a double-click opens a folder and lists its files"},
    {"filFileList", "Files", "Choosing a file puts its name in the file name box; a double-click loads it"},
    {"Namebox", "File name", "Load reads and Save writes this file in the folder of the file list"},
    {"cmdLoad", "Load", "Loads the dump named in the file name box"},
    {"Save", "Save", "Saves the dump to the file named in the file name box"},
    {"Help", "Help", "Opens the help window"},
    {"Quit", "Quit", "Ends the program at once; nothing is saved"},
    {"Overview", "Overview", "Opens the overview of all setups"},
    {"Image3", "Picture of the Halvoro", "The instrument with its 24 pads; a pad selector lies near each pad"},
    {"Image2", "Velkaro logo", ""},
    {"Halvorocolor", "Drum colour", "The colour of the instrument's body, set by the eight colour buttons"},
    // The message lines' descriptions are their texts (MessageLine).
    {"Status", "Status line", "", kEmptyLine},
    // The light over the pads struck, in the window and in the overview.
    {"PadGlow", "Pads struck", ""},
    {"OverviewGlow", "Pads struck", ""},
    {"filemessage", "File line", "", kEmptyLine},
    {"overviewStatus", "Status line", "", kEmptyLine},
    // The MIDI strip, its lists named to the reader by their captions ("MIDI
    // in:"). Receive's and Send's descriptions are their tool tips too.
    {"MidiStrip", "MIDI", ""},
    {"MidiInputPorts", "MIDI input port", "", kNoPortChosen},
    {"Receive", "Receive dump", "Wait for the dump from the chosen input; press again or Escape to stop"},
    {"MidiOutputPorts", "MIDI output port", "", kNoPortChosen},
    {"Send", "Send dump", "Send the dump to the chosen output"},
    {"PlayRow", "Playing the kit", ""},
    {"Listen", "Listen to the pads", "Lights and names on the status line each pad struck on the chosen MIDI input"},
    {"PlayToPorts", "MIDI port to play notes to", "Where the note chosen on a pad is played", kNoPortChosen},
    {"PlayChannel", "MIDI channel to play notes on", "Drums are usually on channel 10"},
    // The sounds row: the sampler's map the pads are named by.
    {"SoundsRow", "Sounds", ""},
    {"soundsList", "Sound map", "The sampler whose sound names the pads show; General MIDI names them by default"},
    {"addSounds", "Add a sound map",
     "Reads a sampler's map from a file or from Ardour's patch folders and names the pads by it"},
    {"fitSetup", "Fit setup to the map",
     "Proposes for each pad of the shown setup the map's note for the same kind of drum, shown in the overview; "
     "nothing changes until it is taken"},
    // The overview.
    {"compareWith", "Compare with",
     "Marks every pad whose note differs from the dump file chosen; nothing held changes"},
    {"comparisonLine", "Comparison line", "", kEmptyLine},
    {"takeSetup", "Take setup",
     "Records the 24 notes of the current row's setup from the file compared with; Save writes them"},
    {"takePad", "Take pad", "Records the current cell's note from the file compared with; Save writes it"},
    {"setupTable", "Pad notes of all setups",
     "One row for each setup, one column for each pad, pads grouped by family"},
    {"exportChart", "Export chart", "Writes a printable PDF page and a CSV table of all setups beside the dump"},
    {"exportNoteNames", "Export note names",
     "Saves the notes of the setups, named after their pads and drums, for the piano roll of a DAW: a MIDI Name "
     "Document of all setups, or Reaper note names of the current row's setup"},
    // The dialog that adds a sound map.
    {"mapFilter", "Filter", "Shows only the lists whose titles hold every word typed; Down moves in the list"},
    {"mapLists", "Ardour's devices", "The note lists to choose from; Enter or a double-click adds the one chosen"},
    {"mapFromFile", "From a file",
     "Reads a sampler's sound map from a file: a MIDI Name Document, a Hydrogen kit, a DrumGizmo MIDI map or "
     "Reaper note names"},
    {"mapBack", "Back to Ardour's devices", "Lists the note lists of Ardour's devices again"},
    {"mapLine", "Sound map line", "", kEmptyLine},
    {"mapOk", "OK", "Adds the list chosen and names the pads by it"},
    {"mapCancel", "Cancel", "Closes without adding a sound map"},
    // The hits window and what opens it.
    {"HitLog", "Hit log", "Opens the hits window: every pad struck, double triggers and crosstalk flagged"},
    {"Learn", "Learn a note", "The next note from MIDI in becomes the note of the pad selector in focus"},
    {"openHits", "Hit log", "Opens the hits window: every pad struck, double triggers and crosstalk flagged"},
    {"hitsTable", "Hits",
     "One row for each note struck: milliseconds since the first, pads, note, velocity, milliseconds since the "
     "same note, and a flag"},
    {"hitsPads", "Pads' figures", "Each pad's hits, velocities, double triggers and crosstalk"},
    {"hitsClear", "Clear", "Empties the log and every pad's figures"},
    {"hitsSave", "Save log", "Writes the log as a CSV table beside the dump"},
    {"hitsStatus", "Hits status line", "", kEmptyLine},
    {"doubleWindow", "Double trigger within", "Milliseconds after a hit in which the same note again may be a double"},
    {"doublePercent", "Double trigger at most", "Percent of the hit before: a softer repeat is flagged DOUBLE?"},
    {"crosstalkWindow", "Crosstalk within", "Milliseconds after a hit in which another pad's note may be crosstalk"},
    {"crosstalkPercent", "Crosstalk at most", "Percent of that hit's velocity: a softer note is flagged CROSSTALK?"},
}};

// The table holds plain UTF-8 literals so it can stay constexpr; each lookup turns them into
// QStrings here.
QString Words(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace

void SetAccessibleWords(QWidget &control, const SpokenWords &words)
{
    control.setAccessibleName(words.name);
    control.setAccessibleDescription(words.description);
    // The no-entry words reach only these two kinds of control; for any other control they are
    // dropped.
    if (auto *list = qobject_cast<RefreshingList *>(&control))
        list->setNoEntryWords(words.noEntry);
    if (auto *line = qobject_cast<MessageLine *>(&control))
        line->setEmptyWords(words.noEntry);
    QWidget *parent = control.parentWidget();
    // Only these three kinds of control get a label relation, and only when a parent exists to
    // hold the label; any other control is done once it has its name and description.
    if (!(qobject_cast<QComboBox *>(&control) || qobject_cast<LabelledList *>(&control)
          || qobject_cast<QAbstractSpinBox *>(&control))
        || !parent)
        return;
    // A control named PlayChannel, for example, looks for or makes a label named PlayChannel.name.
    const QString hiddenName = control.objectName() + QStringLiteral(".name");
    // Only direct children are searched, the same place the hidden label is made.
    for (QLabel *label : parent->findChildren<QLabel *>(Qt::FindDirectChildrenOnly)) {
        // The first label already bound to the control ends the search. A visible caption keeps
        // its own text, and a hidden label from an earlier call takes the new name, so calling
        // again never adds a second label.
        if (label->buddy() == &control) {
            // A caption on screen says it as a person sees it ("Channel:").
            if (label->objectName() == hiddenName)
                label->setText(words.name);
            return;
        }
    }
    // Hidden: it paints nothing and takes no place, and screen readers
    // follow the label relation to it all the same.
    auto *label = new QLabel(words.name, parent);
    label->setObjectName(hiddenName);
    label->setTextFormat(Qt::PlainText);
    label->setBuddy(&control);
    label->hide();
}

SpokenWords WordsFor(std::string_view control)
{
    // A linear search through the table; the first row with the name wins.
    for (const ControlWords &entry : kControlWords) {
        if (entry.control == control)
            return {Words(entry.name), Words(entry.description), Words(entry.noEntry)};
    }
    // qFatal does not return, so no value follows it; %.*s prints the view by its length, since it
    // need not end in a null.
    qFatal("no spoken words for control %.*s", static_cast<int>(control.size()), control.data());
}

// Index 0 reads Setup 1.
SpokenWords SetupWords(int index)
{
    // The description is the unsaved mark's (SetupButtonMarks).
    return {QStringLiteral("Setup %1").arg(index + 1), QString()};
}

SpokenWords RecordWords(int index)
{
    // Index 2 reads Record into setup 3, in both the name and the description.
    return {QStringLiteral("Record into setup %1").arg(index + 1),
            QStringLiteral("Writes the notes on the pads into setup %1 at once; there is no undo").arg(index + 1)};
}

QString UnsavedSetupWords()
{
    return QStringLiteral("Recorded, not saved");
}

SpokenWords PadWords(std::string_view pad)
{
    // Pad names are Latin-1 text of known length; T1, for example, gives Pad T1, and No note
    // chosen while its selector shows no entry.
    const QString name = QString::fromLatin1(pad.data(), static_cast<qsizetype>(pad.size()));
    return {QStringLiteral("Pad %1").arg(name), QString(), QStringLiteral("No note chosen")};
}

SpokenWords ColourButtonWords(int number)
{
    // Buttons are numbered from 1 and the name table from 0, so button 1 reads slot 0; the
    // description repeats the colour in lower case.
    const auto slot = static_cast<std::size_t>(number - 1);
    const QString colour = Words(editor::kColourNames[slot]);
    return {colour, QStringLiteral("Colour the drum %1").arg(colour.toLower())};
}

QString DrumColourWords(editor::ColourValue value)
{
    // The colour's name goes in lower case after the capitalised prefix.
    return QStringLiteral("Drum colour: %1").arg(Words(editor::ColourName(value)).toLower());
}

QString NoSoundWords(const QString &mapTitle)
{
    return QStringLiteral("no sound in %1").arg(mapTitle);
}

QString UnreadableMapWords(const QString &mapTitle, const QString &reason)
{
    // Both texts are put in by a single arg call, so a % sign in the title is not taken as a
    // placeholder for the reason.
    return QStringLiteral("%1, cannot be read: %2").arg(mapTitle, reason);
}

QString SetupGroupWords()
{
    return QStringLiteral("Setups");
}

QString MainWindowWords()
{
    return QStringLiteral("Velkaro, Halvoro editor");
}

QString HelpWindowWords()
{
    return QStringLiteral("Velkaro help");
}

QString OverviewWindowWords()
{
    return QStringLiteral("Velkaro overview");
}

QString SoundsDialogWords()
{
    return QStringLiteral("Add a sound map");
}

QString FileListsWords(const QString &fileName)
{
    return QStringLiteral("Lists in %1").arg(fileName);
}

QString HitsWindowWords()
{
    return QStringLiteral("Velkaro hit log");
}

QString PadFiguresWords(const QString &pad, qint64 hits, int lowest, int median, int highest, qint64 doubles,
                        qint64 crosstalk)
{
    // With no hits only the pad is named; the velocity figures and counts are left out.
    if (hits == 0)
        return QStringLiteral("%1: no hits").arg(pad);
    // Double trigger takes an s for any count but 1, and crosstalk never does: 1 double trigger, 0
    // crosstalk; 3 double triggers, 2 crosstalk.
    const QString counts =
        QStringLiteral("%1 double trigger%2, %3 crosstalk").arg(doubles).arg(doubles == 1 ? "" : "s").arg(crosstalk);
    // The placeholders follow the argument order, so %5 is the highest and %6 the median: lowest
    // 40, highest 127 and median 96 read velocity 40 to 127, median 96, followed by the counts.
    return QStringLiteral("%1: %2 hit%3, velocity %4 to %5, median %6, %7")
        .arg(pad)
        .arg(hits)
        .arg(hits == 1 ? "" : "s")
        .arg(lowest)
        .arg(highest)
        .arg(median)
        .arg(counts);
}

} // namespace ui
