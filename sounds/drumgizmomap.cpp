// A DrumGizmo MIDI map: <midimap><map note="36" instr="KDrumL"/>...
// Several notes may name one instrument. A note named for two instruments
// plays both: DrumGizmo's mapper hands every instrument mapped to a note
// (MidiMapper::lookup), so its sound is both names, joined in the file's
// order with " + ". A <map> without an instrument plays none and is passed
// over, as DrumGizmo passes it over.

// lib
#include "sounds/mapchecks.h"
#include "sounds/mapxml.h"
#include "sounds/soundmap.h"

// Std
#include <vector>

namespace sounds {

namespace {

const std::string kJoin = " + ";

bool AlreadyNamed(const std::string &sound, const std::string &instrument)
{
    std::size_t at = 0;
    while (at <= sound.size()) {
        std::size_t end = sound.find(kJoin, at);
        if (end == std::string::npos)
            end = sound.size();
        if (sound.compare(at, end - at, instrument) == 0)
            return true;
        at = end + kJoin.size();
    }
    return false;
}

} // namespace

MapRead ReadDrumGizmoMap(std::string_view bytes, std::string_view fileName)
{
    if (bytes.size() > kMaxMapBytes)
        return Refused(TooLargeReason());
    MapXml xml(bytes);
    bool root = true;
    NoteSounds sounds;
    while (xml.next()) {
        if (!xml.isStart())
            continue;
        if (root) {
            if (xml.name() != QLatin1String("midimap"))
                return Refused(kNotASoundMap);
            root = false;
            continue;
        }
        if (xml.depth() != 2 || xml.name() != QLatin1String("map"))
            continue;
        const std::string instrument = xml.attribute(QLatin1String("instr"));
        if (IsBlank(instrument))
            continue;
        const NoteNumber number = ReadNoteNumber(xml.attribute(QLatin1String("note")));
        if (!number.ok)
            return Refused(number.reason);
        const std::string subject = "THE NAME OF NOTE " + std::to_string(number.note);
        std::string problem = NameProblem(instrument, subject);
        if (!problem.empty())
            return Refused(problem);
        const std::string &sound = sounds.sound(number.note);
        if (sound.empty()) {
            sounds.replace(number.note, instrument);
        } else if (!AlreadyNamed(sound, instrument)) {
            std::string both = sound + kJoin + instrument;
            problem = NameProblem(both, subject);
            if (!problem.empty())
                return Refused(problem);
            sounds.replace(number.note, std::move(both));
        }
    }
    if (!xml.reason().empty())
        return Refused(xml.reason());
    if (root)
        return Refused(kNotASoundMap);
    if (!sounds.namesANote())
        return Refused(kNamesNoNote);

    return OneList(MapKind::DrumGizmoMap, NameWithoutExtension(fileName), "DrumGizmo", sounds.take());
}

} // namespace sounds
