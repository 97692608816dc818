// A Hydrogen kit's drumkit.xml: each instrument's name on the note Hydrogen
// plays it on. Hydrogen maps an incoming note in one of two ways (its
// manual, "MIDI Note Mapping"): by default by the instruments' order, note
// 36 playing the kit's first instrument, 37 the second and so on; with
// "Use output note as input note" ticked in its preferences, on each
// instrument's own MIDI output note (<midiOutNote>), the first instrument
// of a note winning. A kit whose instruments carry notes of their own was
// made for the second way, and is read so; a kit without them, or whose
// instruments all carry one note (60, the placeholder older Hydrogens saved
// in every instrument), is read the first way.

// lib
#include "sounds/mapchecks.h"
#include "sounds/mapxml.h"
#include "sounds/soundmap.h"

// Std
#include <algorithm>
#include <optional>
#include <vector>

namespace sounds {

namespace {

// Hydrogen's note for the kit's first instrument.
constexpr int kFirstInstrumentNote = 36;

struct Instrument
{
    std::string name;
    std::optional<int> id;
    std::optional<int> outNote;
};

// An instrument's id as Hydrogen writes it; anything else gives none.
std::optional<int> ReadId(const std::string &text)
{
    const NoteNumber id = ReadNoteNumber(text);
    if (!id.ok)
        return std::nullopt;
    return id.note;
}

// Reads an <instrument> to its end: its own id, name and output note, not
// those of its layers and components inside it.
bool ReadInstrument(MapXml &xml, Instrument &instrument)
{
    const int depth = xml.depth();
    while (xml.next()) {
        if (!xml.isStart()) {
            if (xml.depth() < depth)
                return true;
            continue;
        }
        if (xml.depth() != depth + 1)
            continue;
        const QStringView name = xml.name();
        std::string text;
        if (name == QLatin1String("name")) {
            if (!xml.readText(instrument.name))
                return false;
        } else if (name == QLatin1String("id")) {
            if (!xml.readText(text))
                return false;
            instrument.id = ReadId(text);
        } else if (name == QLatin1String("midiOutNote")) {
            if (!xml.readText(text))
                return false;
            const NoteNumber note = ReadNoteNumber(text);
            if (!note.ok) {
                xml.refuse(note.reason);
                return false;
            }
            instrument.outNote = note.note;
        }
    }
    return false;
}

// Whether the kit's instruments carry notes of their own: some do, and not
// all one note.
bool HasNotesOfItsOwn(const std::vector<Instrument> &instruments)
{
    std::optional<int> first;
    for (const Instrument &instrument : instruments) {
        if (!instrument.outNote)
            continue;
        if (first && *first != *instrument.outNote)
            return true;
        first = instrument.outNote;
    }
    return false;
}

} // namespace

MapRead ReadHydrogenKit(std::string_view bytes)
{
    if (bytes.size() > kMaxMapBytes)
        return Refused(TooLargeReason());
    MapXml xml(bytes);
    bool root = true;
    std::string kitName;
    std::vector<Instrument> instruments;
    while (xml.next()) {
        if (!xml.isStart())
            continue;
        const QStringView name = xml.name();
        if (root) {
            if (name != QLatin1String("drumkit_info"))
                return Refused(kNotASoundMap);
            root = false;
        } else if (xml.depth() == 2 && name == QLatin1String("name")) {
            if (!xml.readText(kitName))
                break;
        } else if (xml.depth() == 3 && name == QLatin1String("instrument")) {
            instruments.emplace_back();
            if (!ReadInstrument(xml, instruments.back()))
                break;
        }
    }
    if (!xml.reason().empty())
        return Refused(xml.reason());
    if (root)
        return Refused(kNotASoundMap);
    if (IsBlank(kitName))
        return Refused("THE KIT HAS NO NAME");
    const std::string problem = NameProblem(kitName, "THE KIT'S NAME");
    if (!problem.empty())
        return Refused(problem);

    NoteSounds sounds;
    const bool ownNotes = HasNotesOfItsOwn(instruments);
    for (std::size_t position = 0; position < instruments.size(); ++position) {
        const Instrument &instrument = instruments[position];
        int note = kFirstInstrumentNote + static_cast<int>(position);
        if (ownNotes) {
            // Hydrogen gives an instrument without a note of its own 36 + its id.
            if (instrument.outNote)
                note = *instrument.outNote;
            else if (instrument.id)
                note = kFirstInstrumentNote + *instrument.id;
            else
                continue;
        }
        // Instruments past the last note are never played.
        if (note >= kNoteCount)
            continue;
        if (!sounds.name(note, instrument.name))
            return Refused(sounds.reason());
    }
    if (!sounds.namesANote())
        return Refused(kNamesNoNote);

    return OneList(MapKind::HydrogenKit, kitName, "Hydrogen", sounds.take());
}

} // namespace sounds
