#pragma once

// lib
#include "editor/colours.h"

// Qt
#include <QString>

// Std
#include <string_view>

class QWidget;

namespace ui {

// What a screen reader says for a control: a name in words a person would
// say, and what the control does; for a drop-down list also what it reads as
// its value while it shows no entry, for a message line what it reads while
// it shows no message.
struct SpokenWords
{
    QString name;
    QString description;
    QString noEntry = QString();
};

// Gives a control its spoken words; the object name stays the design name.
// On Linux a combo box speaks its chosen entry as its name and takes what it
// is for from the label whose buddy it is, and Orca shows a list in braille
// by its label alone: a drop-down list or a LabelledList with no caption of
// its own gets a hidden label with its name, as does a spin box, which Orca
// also shows in braille by its label and value alone. Needs the control's
// parent to be set, and a caption to be made before it is called.
void SetAccessibleWords(QWidget &control, const SpokenWords &words);

// The words of a single control of the windows, by its design name
// ("cmdLoad", "drvDriver", "Status", "compareWith"). A name not in the table
// is a programming error and stops the program.
SpokenWords WordsFor(std::string_view control);

// The controls that come in arrays, by index from 0 or pad name.
SpokenWords SetupWords(int index);
SpokenWords RecordWords(int index);
SpokenWords PadWords(std::string_view pad);
SpokenWords ColourButtonWords(int number); // 1-8

// What a setup button recorded into since the last save says it is, its
// description while it carries the mark (SetupButtonMarks).
QString UnsavedSetupWords();

// What the body's fill says it shows: "Drum colour: dark red".
QString DrumColourWords(editor::ColourValue value);

// What marks a pad, and its selector, whose note the chosen sampler's map
// plays nothing on: "no sound in DrumGizmo: DRSKit".
QString NoSoundWords(const QString &mapTitle);

// A sound map listed that no longer reads, with the reason in the status
// line's words: "DRSKit, cannot be read: FILE NOT FOUND".
QString UnreadableMapWords(const QString &mapTitle, const QString &reason);

// The group the 16 setup buttons form: "Setups".
QString SetupGroupWords();

// The windows' names, in words rather than their capitalised titles.
QString MainWindowWords();
QString HelpWindowWords();
QString OverviewWindowWords();
QString SoundsDialogWords();
QString HitsWindowWords();

// A pad's figures in the hits window: "T1: 12 hits, velocity 40 to 127,
// median 96, 1 double trigger, 0 crosstalk"; "T1: no hits".
QString PadFiguresWords(const QString &pad, qint64 hits, int lowest, int median, int highest, qint64 doubles,
                        qint64 crosstalk);

// The list of a map file's note lists, by the file's name: "Lists in kit.midnam".
QString FileListsWords(const QString &fileName);

} // namespace ui
