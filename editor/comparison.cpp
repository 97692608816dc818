/*
 * Compares the held dump text with a second dump, read from a file or given as text, field by
 * field over every setup and pad, and lets a whole setup or one pad be taken over into the held
 * dump. compareWith and compareWithText check the other text's markers, then compareAll fills
 * m_pads and m_otherNotes through compareSetup and builds the status line. The editor's signals
 * keep the result current as setups are recorded, dumps replaced and files saved. Taking sets the
 * editor's pad selections, records the setup and shows it again.
 */
#include "editor/comparison.h"

// lib
#include "dump/sysexbytes.h"
#include "editor/cells.h"
#include "editor/editor.h"
#include "editor/messages.h"
#include "editor/notelist.h"
#include "editor/setuptable.h"
#include "files/filereader.h"
#include "files/systempath.h"

// Std
#include <algorithm>

namespace editor {

namespace {

// Past the end of a short text ReadField gives fewer than two characters, which compareSetup reads
// as a pad not in the file.
std::string FieldOf(const std::string &text, int setup, int pad)
{
    return dump::ReadField(text, dump::FieldPosition(setup, pad));
}

// A field that names no note is compared as the characters it holds, case
// aside, so "80" and "80" are the same and "80" and "FF" are not.
bool SameField(const std::string &held, const std::string &other)
{
    // When either field names a note they are the same only if both name that same note; a note
    // set against a field with none always differs.
    const int heldNote = SetupTable::noteOfField(held);
    const int otherNote = SetupTable::noteOfField(other);
    if (heldNote != SetupTable::kNoNote || otherNote != SetupTable::kNoNote)
        return heldNote == otherNote;
    return QString::fromLatin1(held.data(), static_cast<qsizetype>(held.size()))
               .compare(QString::fromLatin1(other.data(), static_cast<qsizetype>(other.size())), Qt::CaseInsensitive)
        == 0;
}

// Example: Counted(1, "PAD", "PADS") gives "1 PAD", Counted(3, "PAD", "PADS") gives "3 PADS".
QString Counted(int count, const char *one, const char *many)
{
    return QString::number(count) + QLatin1Char(' ') + QLatin1String(count == 1 ? one : many);
}

QString PadName(int pad)
{
    return QString::fromLatin1(dump::kPadOrder[At(pad)].data(), 2);
}

} // namespace

QString ComparisonLine(int differingPads, int differingSetups, int padsNotInFile, const QString &fileName)
{
    // Example: 3 differing pads in 2 setups, 1 pad short, file kit.syx give "3 PADS IN 2 SETUPS
    // DIFFER FROM kit.syx; IT IS TOO SHORT FOR 1 PAD".
    QString line = differingPads == 0
        ? QStringLiteral("NO PAD DIFFERS FROM ")
        : Counted(differingPads, "PAD", "PADS") + QStringLiteral(" IN ") + Counted(differingSetups, "SETUP", "SETUPS")
            + (differingPads == 1 ? QStringLiteral(" DIFFERS FROM ") : QStringLiteral(" DIFFER FROM "));
    line += fileName;
    if (padsNotInFile > 0)
        line += QStringLiteral("; IT IS TOO SHORT FOR ") + Counted(padsNotInFile, "PAD", "PADS");
    return line;
}

Comparison::Comparison(Messages &messages, Editor &editor, QObject *parent)
    : QObject(parent)
    , m_messages(messages)
    , m_editor(editor)
{
    // A file comparison is made again against the new dump, while a text comparison is stopped.
    connect(&m_editor, &Editor::dumpReplaced, this, [this] {
        // A proposal was made for the dump it replaced.
        if (comparingText())
            stop();
        else if (m_comparing)
            compareAll();
    });
    // A recording changes one setup, so only that row is compared again and views hear of that
    // setup alone.
    connect(&m_editor, &Editor::setupRecorded, this, [this](int setup) {
        if (!m_comparing || setup < 0 || setup >= dump::kSetupCount)
            return;
        compareSetup(setup);
        updateLine();
        emit setupCompared(setup);
    });
    connect(&m_editor, &Editor::dumpSaved, this, &Comparison::afterSave);
}

bool Comparison::compareWith(const QString &path)
{
    // Everything of an earlier comparison goes first, so a refused file leaves nothing compared
    // and only the refusal on the line.
    m_textName.clear();
    m_path = path;
    m_comparing = false;
    m_otherText.clear();
    // Built after m_path is set, since fileName() reads it.
    const QString refused = QStringLiteral("CANNOT COMPARE WITH ") + fileName() + QStringLiteral(": ");

    files::FileRead file = files::ReadWholeFile(path);
    if (!file.ok) {
        m_line = refused + file.reason;
    } else {
        // The text Load would hold for this file, binary or text alike.
        std::string text = dump::IsBinarySysex(file.bytes) ? dump::BytesToDumpText(file.bytes)
                                                           : dump::ReadDumpTextInPlace(std::move(file.bytes));
        // The markers are checked on the text, so a binary file meets them after BytesToDumpText,
        // just as a text file does.
        if (!dump::HasSysexStart(text))
            m_line = refused + QStringLiteral("NOT AN ASCII SYSEX FILE");
        else if (!dump::HasHalvoroId(text))
            m_line = refused + QStringLiteral("NOT A HALVORO SYSEX");
        else {
            m_otherText = std::move(text);
            m_comparing = true;
        }
    }
    // On refusal compared is still emitted, so views drop any earlier marks and the line shows
    // why.
    if (m_comparing)
        compareAll();
    else
        emit compared();
    return m_comparing;
}

bool Comparison::compareWithText(const QString &name, std::string text)
{
    // With no path, fileName() gives the name passed here.
    m_path.clear();
    m_textName = name;
    m_comparing = false;
    m_otherText.clear();
    const QString refused = QStringLiteral("CANNOT COMPARE WITH ") + name + QStringLiteral(": ");
    if (!dump::HasSysexStart(text)) {
        m_line = refused + QStringLiteral("NOT AN ASCII SYSEX FILE");
    } else if (!dump::HasHalvoroId(text)) {
        m_line = refused + QStringLiteral("NOT A HALVORO SYSEX");
    } else {
        m_otherText = std::move(text);
        m_comparing = true;
        const std::string &held = m_editor.dumpText();
        // A setup is proposed when any field differs from the held dump at the time of this call,
        // as raw characters, so a difference of case alone counts; compareSetup copies the held
        // fields over every setup not proposed, so later recordings there read as the same.
        for (int s = 0; s < dump::kSetupCount; ++s) {
            bool differs = false;
            for (int k = 0; k < dump::kPadCount && !differs; ++k)
                differs = FieldOf(held, s, k) != FieldOf(m_otherText, s, k);
            m_proposed[At(s)] = differs;
        }
    }
    if (m_comparing)
        compareAll();
    else
        emit compared();
    return m_comparing;
}

void Comparison::stop()
{
    // The line is cleared as well, so no outcome is left once views repaint on compared.
    m_comparing = false;
    m_textName.clear();
    m_path.clear();
    m_otherText.clear();
    m_line.clear();
    emit compared();
}

QString Comparison::fileName() const
{
    if (!m_textName.isEmpty())
        return m_textName;
    // Only what follows the last slash is shown; a path without one is shown whole, since
    // lastIndexOf gives -1 and mid then starts at 0.
    return files::ShownPath(m_path.mid(m_path.lastIndexOf(QLatin1Char('/')) + 1));
}

Comparison::Pad Comparison::pad(int setup, int pad) const
{
    // Before any comparison, and outside the grid, every pad reads Same, so callers need no checks
    // of their own.
    return m_comparing && IsCell(setup, pad) ? m_pads[At(setup)][At(pad)] : Pad::Same;
}

bool Comparison::setupDiffers(int setup) const
{
    if (!m_comparing || setup < 0 || setup >= dump::kSetupCount)
        return false;
    const auto &pads = m_pads[At(setup)];
    // Only Differs counts; a setup the file is merely too short for does not differ.
    return std::find(pads.begin(), pads.end(), Pad::Differs) != pads.end();
}

int Comparison::differingPads() const
{
    int count = 0;
    for (int s = 0; s < dump::kSetupCount; ++s)
        for (int k = 0; k < dump::kPadCount; ++k)
            count += pad(s, k) == Pad::Differs ? 1 : 0;
    return count;
}

int Comparison::differingSetups() const
{
    int count = 0;
    for (int s = 0; s < dump::kSetupCount; ++s)
        count += setupDiffers(s) ? 1 : 0;
    return count;
}

int Comparison::padsNotInFile() const
{
    int count = 0;
    for (int s = 0; s < dump::kSetupCount; ++s)
        for (int k = 0; k < dump::kPadCount; ++k)
            count += pad(s, k) == Pad::NotInFile ? 1 : 0;
    return count;
}

int Comparison::otherNote(int setup, int pad) const
{
    return m_comparing && IsCell(setup, pad) ? m_otherNotes[At(setup)][At(pad)] : SetupTable::kNoNote;
}

QString Comparison::otherEntry(int setup, int pad) const
{
    if (!m_comparing || !IsCell(setup, pad))
        return {};
    const int note = otherNote(setup, pad);
    if (note != SetupTable::kNoNote)
        return QString::fromStdString(NoteEntryWords(note));
    if (m_pads[At(setup)][At(pad)] == Pad::NotInFile)
        return QStringLiteral("not in the file, which ends before this pad");
    // Example: a field holding two characters that name no note reads "no note, the field holds "
    // followed by those characters.
    return QStringLiteral("no note, the field holds ") + QString::fromStdString(FieldOf(m_otherText, setup, pad));
}

void Comparison::takeSetup(int setup)
{
    if (setup < 0 || setup >= dump::kSetupCount)
        return;
    const QString what = QStringLiteral("SETUP ") + QString::number(setup + 1);
    // The shared checks come first, so a refusal leaves the pads' selections untouched.
    const QString refused = refusedTake(what, setup);
    if (!refused.isEmpty()) {
        m_messages.setStatus(refused);
        return;
    }
    int missing = 0;
    std::array<int, dump::kPadCount> notes{};
    for (int k = 0; k < dump::kPadCount; ++k) {
        notes[At(k)] = otherNote(setup, k);
        // A field the same as the held one is taken by keeping it, note or
        // none: a fit proposal leaves a pad without a note as it is.
        if (notes[At(k)] == SetupTable::kNoNote && m_pads[At(setup)][At(k)] == Pad::Same)
            notes[At(k)] = Editor::kNoSelection;
        else
            missing += notes[At(k)] == SetupTable::kNoNote ? 1 : 0;
    }
    const QString cannot = QStringLiteral("CANNOT TAKE ") + what + QStringLiteral(" FROM ") + fileName();
    // Any pad past the file's end refuses the whole setup, before pads without a note are
    // reported.
    if (std::find(m_pads[At(setup)].begin(), m_pads[At(setup)].end(), Pad::NotInFile) != m_pads[At(setup)].end()) {
        m_messages.setStatus(cannot + QStringLiteral(": FILE TOO SHORT"));
        return;
    }
    // Example: two pads that differ while the file holds no note in them give "2 PADS HOLD NO NOTE
    // IN IT", and nothing is recorded.
    if (missing > 0) {
        m_messages.setStatus(cannot + QStringLiteral(": ")
                             + (missing == 1 ? QStringLiteral("1 PAD HOLDS NO NOTE IN IT")
                                             : QString::number(missing) + QStringLiteral(" PADS HOLD NO NOTE IN IT")));
        return;
    }
    record(setup, notes, QStringLiteral("TOOK ") + what + QStringLiteral(" FROM ") + fileName());
}

void Comparison::takePad(int setup, int pad)
{
    if (!IsCell(setup, pad))
        return;
    const QString what = QStringLiteral("PAD ") + PadName(pad) + QStringLiteral(" OF SETUP ")
        + QString::number(setup + 1);
    const QString refused = refusedTake(what, setup);
    if (!refused.isEmpty()) {
        m_messages.setStatus(refused);
        return;
    }
    const QString cannot = QStringLiteral("CANNOT TAKE ") + what + QStringLiteral(" FROM ") + fileName();
    if (m_pads[At(setup)][At(pad)] == Pad::NotInFile) {
        m_messages.setStatus(cannot + QStringLiteral(": FILE TOO SHORT"));
        return;
    }
    const int note = otherNote(setup, pad);
    if (note == SetupTable::kNoNote) {
        m_messages.setStatus(cannot + QStringLiteral(": IT HOLDS NO NOTE THERE"));
        return;
    }
    // Every other pad without a selection, so the recording keeps its field.
    std::array<int, dump::kPadCount> notes{};
    notes.fill(Editor::kNoSelection);
    // Only the taken pad gets the file's note.
    notes[At(pad)] = note;
    record(setup, notes, QStringLiteral("TOOK ") + what + QStringLiteral(" FROM ") + fileName());
}

QString Comparison::refusedTake(const QString &what, int setup) const
{
    const QString cannot = QStringLiteral("CANNOT TAKE ") + what;
    if (!m_comparing)
        return cannot + QStringLiteral(": NOTHING COMPARED");
    // Checked before any pad is touched, as a recording checks it.
    if (m_editor.dumpText().empty())
        return cannot + QStringLiteral(": NO DUMP LOADED");
    // The held dump must reach every field of the setup, or the recording could not write all of
    // them.
    if (!dump::SetupFits(m_editor.dumpText(), setup))
        return cannot + QStringLiteral(": DUMP TOO SHORT");
    return {};
}

void Comparison::record(int setup, const std::array<int, dump::kPadCount> &notes, const QString &status)
{
    // All pads' selections are set before the one recording, so each pad gets its note or
    // kNoSelection.
    for (int k = 0; k < dump::kPadCount; ++k)
        m_editor.setPadSelection(k, notes[At(k)]);
    m_editor.recordSetup(setup);
    // Shown again even when it is the setup on the pads already: the pads
    // held the notes just recorded, not the setup's own. The outcome goes on
    // the line last, after whatever showing a setup tells.
    m_editor.showSetup(setup);
    m_messages.setStatus(status);
}

void Comparison::compareAll()
{
    // The line is built once, after all setups, since its counts span the whole grid.
    for (int s = 0; s < dump::kSetupCount; ++s)
        compareSetup(s);
    updateLine();
    emit compared();
}

void Comparison::compareSetup(int setup)
{
    const std::string &held = m_editor.dumpText();
    // A setup a dump from memory does not propose is the held one, as
    // recorded now.
    if (comparingText() && !m_proposed[At(setup)])
        for (int k = 0; k < dump::kPadCount; ++k)
            dump::ReplaceField(m_otherText, dump::FieldPosition(setup, k), FieldOf(held, setup, k));
    // Each pad is set afresh, so a state from an earlier comparison never lingers.
    for (int k = 0; k < dump::kPadCount; ++k) {
        const std::string other = FieldOf(m_otherText, setup, k);
        // The note is kept even for a Same pad; ComparedTable leaves it out there.
        m_otherNotes[At(setup)][At(k)] = SetupTable::noteOfField(other);
        Pad &state = m_pads[At(setup)][At(k)];
        // Example: a file ending one character into a field gives a one-character field and
        // NotInFile, not Differs.
        if (other.size() < 2)
            state = Pad::NotInFile;
        else
            state = SameField(FieldOf(held, setup, k), other) ? Pad::Same : Pad::Differs;
    }
}

void Comparison::updateLine()
{
    // Rebuilt from the whole grid each time, so a single recorded setup updates the totals too.
    m_line = ComparisonLine(differingPads(), differingSetups(), padsNotInFile(), fileName());
}

void Comparison::afterSave()
{
    // Saved over the very file compared with: what it holds now is the dump,
    // so it is read again rather than compared as it was.
    if (m_comparing && !m_path.isEmpty() && files::SameFile(m_editor.filePath(), m_path))
        compareWith(m_path);
}

} // namespace editor
