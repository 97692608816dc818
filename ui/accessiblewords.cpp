/*
 * Supplies the words screen readers speak for the windows' controls: a fixed table looked up by
 * object name, and builders for numbered setups, record buttons, pads, colour buttons and window
 * titles. SetAccessibleWords puts a name and description on a widget and, for a combo box with a
 * parent, also names it through a buddy label so readers find it by the label relation.
 */
#include "ui/accessiblewords.h"

// Qt
#include <QComboBox>
#include <QLabel>

// Std
#include <array>

namespace ui {

namespace {

// One table row: the control's object name, its spoken name, and a description that may be empty.
struct ControlWords
{
    std::string_view control;
    const char *name;
    const char *description;
};

// Every single control of the windows a person hears about. Labels with
// a text are spoken by their text and are not listed.
constexpr std::array<ControlWords, 17> kControlWords = {{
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
    {"Status", "Status line", ""},
    {"filemessage", "File line", ""},
    {"overviewStatus", "Status line", ""},
    // The overview's own.
    {"exportChart", "Export chart", "Writes a printable PDF page and a CSV table of all setups beside the dump"},
    {"exportNoteNames", "Export note names",
     "Saves the notes of the setups, named after their pads and drums, for the piano roll of a DAW: a MIDI Name "
     "Document of all setups, or Reaper note names of the current row's setup"},
}};

// The table's texts are read as UTF-8.
QString Words(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace

void SetAccessibleWords(QWidget &control, const SpokenWords &words)
{
    control.setAccessibleName(words.name);
    control.setAccessibleDescription(words.description);
    QWidget *parent = control.parentWidget();
    // Only a combo box with a parent gets a label; every other control keeps just the accessible
    // name and description.
    if (!qobject_cast<QComboBox *>(&control) || !parent)
        return;
    // A label already buddied to the control is reused and given the new name, so a second call
    // adds no second label.
    for (QLabel *label : parent->findChildren<QLabel *>(Qt::FindDirectChildrenOnly)) {
        if (label->buddy() == &control) {
            label->setText(words.name);
            return;
        }
    }
    // Hidden: it paints nothing and takes no place, and screen readers
    // follow the label relation to it all the same.
    auto *label = new QLabel(words.name, parent);
    // The label takes the control's object name plus ".name", e.g. "drvDriver.name".
    label->setObjectName(control.objectName() + QStringLiteral(".name"));
    label->setTextFormat(Qt::PlainText);
    label->setBuddy(&control);
    label->hide();
}

// Matches the object name exactly against kControlWords and returns the first row found.
SpokenWords WordsFor(std::string_view control)
{
    for (const ControlWords &entry : kControlWords) {
        if (entry.control == control)
            return {Words(entry.name), Words(entry.description)};
    }
    // A control missing from the table stops the program at once, so every name passed here must
    // be listed.
    qFatal("no spoken words for control %.*s", static_cast<int>(control.size()), control.data());
}

// The index is 0-based: index 0 is spoken as "Setup 1".
SpokenWords SetupWords(int index)
{
    // The description is the unsaved mark's (SetupButtonMarks).
    return {QStringLiteral("Setup %1").arg(index + 1), QString()};
}

// The index is 0-based: index 4 gives "Record into setup 5", and the same number in the
// description.
SpokenWords RecordWords(int index)
{
    return {QStringLiteral("Record into setup %1").arg(index + 1),
            QStringLiteral("Writes the notes on the pads into setup %1 at once; there is no undo").arg(index + 1)};
}

SpokenWords PadWords(std::string_view pad)
{
    // The pad's name is read as Latin-1 text, e.g. a name X is spoken as "Pad X".
    const QString name = QString::fromLatin1(pad.data(), static_cast<qsizetype>(pad.size()));
    return {QStringLiteral("Pad %1").arg(name), QString()};
}

SpokenWords ColourButtonWords(int number)
{
    // The number is 1-based: button 1 takes kColourNames[0]; the description repeats the colour
    // name in lower case.
    const auto slot = static_cast<std::size_t>(number - 1);
    const QString colour = Words(editor::kColourNames[slot]);
    return {colour, QStringLiteral("Colour the drum %1").arg(colour.toLower())};
}

QString DrumColourWords(editor::ColourValue value)
{
    // The colour's name is lowered after the prefix, e.g. a name "Xy" gives "Drum colour: xy".
    return QStringLiteral("Drum colour: %1").arg(Words(editor::ColourName(value)).toLower());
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

} // namespace ui
