#include "daw/notenames.h"

// lib
#include "dump/dumptext.h"
#include "editor/notelist.h"
#include "editor/setuptable.h"
#include "editor/soundnames.h"
#include "files/atomicwriters.h"
#include "files/exportfiles.h"
#include "files/pathproblems.h"
#include "files/systempath.h"

// Qt
#include <QFileInfo>

// Std
#include <array>
#include <string_view>

namespace daw {

namespace {

constexpr int kChannelCount = 16;

editor::Outcome NamesRefused(const QString &reason)
{
    return editor::Outcome::Refused(QStringLiteral("NOTE NAMES NOT SAVED: ") + reason);
}

// Index: note number; empty where no pad of the setup sends the note.
using NoteNames = std::array<std::string, editor::kNoteCount>;

NoteNames NamesOfSetup(const editor::SetupTable &table, int setup)
{
    // The table's columns by pad, to walk the pads as they lie on the instrument.
    std::array<int, dump::kPadCount> columnOfPad{};
    for (int column = 0; column < dump::kPadCount; ++column)
        columnOfPad[static_cast<std::size_t>(editor::SetupTable::padOfColumn(column))] = column;

    NoteNames names;
    for (const std::string_view pad : dump::kPadsLeftToRight) {
        const int note = table.note(setup, columnOfPad[static_cast<std::size_t>(dump::PadIndex(pad))]);
        if (note == editor::SetupTable::kNoNote)
            continue;
        std::string &name = names[static_cast<std::size_t>(note)];
        if (!name.empty())
            name += ", ";
        name += pad;
    }
    // The sound is General MIDI's drum or the chosen map's; a note with none
    // carries its pads alone.
    const editor::SoundNames &sounds = table.soundNames();
    for (int note = 0; note < editor::kNoteCount; ++note) {
        std::string &name = names[static_cast<std::size_t>(note)];
        if (name.empty())
            continue;
        const std::string sound = sounds.soundName(note);
        if (!sound.empty()) {
            name += ' ';
            name += sound;
        }
    }
    return names;
}

bool HoldsANote(const NoteNames &names)
{
    for (const std::string &name : names)
        if (!name.empty())
            return true;
    return false;
}

// Markup characters escaped, for element text and quoted attributes alike.
void AppendEscaped(std::string &out, std::string_view text)
{
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&apos;";
            break;
        default:
            out += c;
        }
    }
}

// A file name may hold characters XML cannot carry at all, not even as a
// reference (control characters, U+FFFE): each becomes the replacement
// character, so the document stays well-formed whatever the dump is called.
std::string XmlCharacters(const QString &text)
{
    QString kept = text;
    for (QChar &c : kept) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == 0xFFFE || u == 0xFFFF)
            c = QChar(QChar::ReplacementCharacter);
    }
    return kept.toStdString();
}

std::string SetupName(int setup)
{
    return "Setup " + std::to_string(setup + 1);
}

void AppendSetupModes(std::string &out)
{
    for (int setup = 0; setup < dump::kSetupCount; ++setup) {
        const std::string name = SetupName(setup);
        out += "    <CustomDeviceMode Name=\"" + name + "\">\n";
        out += "      <ChannelNameSetAssignments>\n";
        for (int channel = 1; channel <= kChannelCount; ++channel)
            out += "        <ChannelNameSetAssign Channel=\"" + std::to_string(channel) + "\" NameSet=\"" + name
                + "\"/>\n";
        out += "      </ChannelNameSetAssignments>\n";
        out += "    </CustomDeviceMode>\n";
    }
}

void AppendChannelNameSet(std::string &out, int setup, bool holdsANote)
{
    const std::string name = SetupName(setup);
    out += "    <ChannelNameSet Name=\"" + name + "\">\n";
    out += "      <AvailableForChannels>\n";
    for (int channel = 1; channel <= kChannelCount; ++channel)
        out += "        <AvailableChannel Channel=\"" + std::to_string(channel) + "\" Available=\"true\"/>\n";
    out += "      </AvailableForChannels>\n";
    // A note name list must hold a note: a setup without one has none to use.
    if (holdsANote)
        out += "      <UsesNoteNameList Name=\"" + name + "\"/>\n";
    // The document type asks for a patch bank. Qtractor reads a note list
    // only where a patch uses it, so the setup is one patch that does; with
    // no ProgramChange it stands for any program, and nothing sends one.
    out += "      <PatchBank Name=\"" + name + "\">\n";
    out += "        <PatchNameList>\n";
    out += "          <Patch Number=\"" + std::to_string(setup + 1) + "\" Name=\"" + name + "\"";
    if (holdsANote) {
        out += ">\n";
        out += "            <UsesNoteNameList Name=\"" + name + "\"/>\n";
        out += "          </Patch>\n";
    } else {
        out += "/>\n";
    }
    out += "        </PatchNameList>\n";
    out += "      </PatchBank>\n";
    out += "    </ChannelNameSet>\n";
}

void AppendNoteNameList(std::string &out, int setup, const NoteNames &names)
{
    out += "    <NoteNameList Name=\"" + SetupName(setup) + "\">\n";
    for (int note = 0; note < editor::kNoteCount; ++note) {
        const std::string &name = names[static_cast<std::size_t>(note)];
        if (name.empty())
            continue;
        out += "      <Note Number=\"" + std::to_string(note) + "\" Name=\"";
        AppendEscaped(out, name);
        out += "\"/>\n";
    }
    out += "    </NoteNameList>\n";
}

bool IsSetup(int setup)
{
    return setup >= 0 && setup < dump::kSetupCount;
}

} // namespace

std::string MidiNameDocument(const editor::SetupTable &table, const QString &dumpName)
{
    std::array<NoteNames, dump::kSetupCount> setups;
    std::array<bool, dump::kSetupCount> holdsANote{};
    for (int setup = 0; setup < dump::kSetupCount; ++setup) {
        setups[static_cast<std::size_t>(setup)] = NamesOfSetup(table, setup);
        holdsANote[static_cast<std::size_t>(setup)] = HoldsANote(setups[static_cast<std::size_t>(setup)]);
    }

    std::string out;
    out.reserve(64 * 1024);
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += "<!DOCTYPE MIDINameDocument PUBLIC \"-//MIDI Manufacturers Association//DTD MIDINameDocument 1.0//EN\" "
           "\"http://www.midi.org/dtds/MIDINameDocument10.dtd\">\n";
    out += "<MIDINameDocument>\n";
    out += "  <Author>Velkaro</Author>\n";
    out += "  <MasterDeviceNames>\n";
    out += "    <Manufacturer>Halvoro</Manufacturer>\n";
    // A DAW keeps one device per model name: the dump's name lets exports of
    // two dumps stand side by side.
    out += "    <Model>Halvoro";
    if (!dumpName.isEmpty()) {
        out += " (";
        AppendEscaped(out, XmlCharacters(dumpName));
        out += ')';
    }
    out += "</Model>\n";
    AppendSetupModes(out);
    for (int setup = 0; setup < dump::kSetupCount; ++setup)
        AppendChannelNameSet(out, setup, holdsANote[static_cast<std::size_t>(setup)]);
    for (int setup = 0; setup < dump::kSetupCount; ++setup)
        if (holdsANote[static_cast<std::size_t>(setup)])
            AppendNoteNameList(out, setup, setups[static_cast<std::size_t>(setup)]);
    out += "  </MasterDeviceNames>\n";
    out += "</MIDINameDocument>\n";
    return out;
}

std::string ReaperNoteNames(const editor::SetupTable &table, int setup)
{
    if (!IsSetup(setup))
        return {};
    const NoteNames names = NamesOfSetup(table, setup);
    std::string out = "# MIDI note/CC name map\n";
    for (int note = 0; note < editor::kNoteCount; ++note) {
        const std::string &name = names[static_cast<std::size_t>(note)];
        if (!name.empty())
            out += std::to_string(note) + ' ' + name + '\n';
    }
    return out;
}

NoteNamesFiles NoteNamesFileNames(const QString &dumpPath, int setup)
{
    // A dump with no file name yet is the instrument's.
    const QString name = QFileInfo(dumpPath).fileName();
    const QString stem = name.isEmpty() ? QStringLiteral("halvoro") : files::DumpStem(name);
    NoteNamesFiles names{stem + QStringLiteral(".midnam"), QString()};
    if (IsSetup(setup))
        names.reaper = stem + QStringLiteral("-setup-") + QString::number(setup + 1) + QStringLiteral(".txt");
    return names;
}

editor::Outcome ExportNoteNames(const editor::SetupTable &table, const QString &dumpPath, const QString &target,
                                int setup)
{
    if (!table.holdsDump())
        return NamesRefused(QStringLiteral("NO DUMP LOADED"));
    const QString problem = files::WriteProblem(target);
    if (!problem.isEmpty())
        return NamesRefused(problem);
    const files::ExportKind kind = files::ExportKindOf(target);
    const bool document = kind == files::ExportKind::NoteNameDocument;
    if (!document && kind != files::ExportKind::ReaperNoteNames)
        return NamesRefused(QStringLiteral("NAME MUST END IN .midnam OR .txt"));
    if (!document && !IsSetup(setup))
        return NamesRefused(QStringLiteral("NO SUCH SETUP"));
    // A text dump is a .txt too: one click in the dialog would replace it.
    if (files::SameFile(dumpPath, target))
        return NamesRefused(QStringLiteral("NAME IS THE DUMP'S OWN FILE"));

    const std::string bytes = document ? MidiNameDocument(table, files::ShownPath(QFileInfo(dumpPath).fileName()))
                                       : ReaperNoteNames(table, setup);
    const QString failed = files::ReplaceFileAtomically(target, bytes);
    if (!failed.isEmpty())
        return NamesRefused(failed);
    return editor::Outcome::Done(QStringLiteral("NOTE NAMES SAVED: ") + files::ShownPath(target));
}

} // namespace daw
