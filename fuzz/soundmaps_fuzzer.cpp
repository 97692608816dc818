// The sound maps' readers, in memory, on arbitrary bytes: no files, no event
// loop. The first byte picks the reader (below), the rest is the file. A map
// read holds only what the header promises: lists that each name a note,
// sounds of checked UTF-8 without control characters and at most
// kMaxSoundNameBytes, never blank; a refusal says why on one short line.
// ReadSoundMap gives what the reader of the kind it tells gives, and
// ChooseList picks each list by its name or title or says why not.
//
// Reader byte, modulo 6:
//   0  ReadSoundMap, the file called "map.txt"   3  ReadHydrogenKit
//   1  ReadSoundMap, the file called "map.xml"   4  ReadDrumGizmoMap
//   2  ReadMidiNameDocument                      5  ReadReaperNames

// lib
#include "fuzz/fuzzcheck.h"
#include "sounds/soundmap.h"

// Std
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

using sounds::MapKind;
using sounds::MapRead;
using sounds::NoteList;

// Inputs past this length find nothing shorter ones do not: XML's rules
// span a few elements.
char kMaxLenFlag[] = "-max_len=4096";

// Checked UTF-8 without a control character, decoded here a second time.
bool CleanText(std::string_view text)
{
    for (std::size_t at = 0; at < text.size();) {
        const auto first = static_cast<unsigned char>(text[at]);
        std::size_t length = 1;
        std::uint32_t code = first;
        if (first >= 0x80) {
            length = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 0;
            if (length == 0 || first >= 0xF8 || at + length > text.size())
                return false;
            code = first & (0x7Fu >> length);
            for (std::size_t i = 1; i < length; ++i) {
                const auto next = static_cast<unsigned char>(text[at + i]);
                if ((next & 0xC0) != 0x80)
                    return false;
                code = (code << 6) | (next & 0x3Fu);
            }
            const std::uint32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
            if (code < least || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
                return false;
        }
        if (code < 0x20 || (code >= 0x7F && code <= 0x9F))
            return false;
        at += length;
    }
    return true;
}

bool Blank(const std::string &text)
{
    return text.find_first_not_of(" \t") == std::string::npos;
}

void CheckRead(const MapRead &read)
{
    FUZZ_CHECK(read.ok == read.reason.empty());
    if (!read.ok) {
        FUZZ_CHECK(read.reason.size() <= 400);
        FUZZ_CHECK(CleanText(read.reason));
        FUZZ_CHECK(read.map.lists.empty());
        return;
    }
    FUZZ_CHECK(!read.map.lists.empty());
    for (const NoteList &list : read.map.lists) {
        FUZZ_CHECK(!list.title.empty());
        FUZZ_CHECK(CleanText(list.name) && CleanText(list.title));
        int notes = 0;
        for (int note = 0; note < sounds::kNoteCount; ++note) {
            const std::string &sound = list.sounds[static_cast<std::size_t>(note)];
            FUZZ_CHECK(list.playsNote(note) == !sound.empty());
            if (sound.empty())
                continue;
            ++notes;
            FUZZ_CHECK(sound.size() <= sounds::kMaxSoundNameBytes);
            FUZZ_CHECK(!Blank(sound));
            FUZZ_CHECK(CleanText(sound));
        }
        FUZZ_CHECK(notes > 0);
        FUZZ_CHECK(!list.playsNote(-1) && !list.playsNote(sounds::kNoteCount));
    }
}

bool SameLists(const MapRead &a, const MapRead &b)
{
    if (a.ok != b.ok || a.reason != b.reason || a.map.kind != b.map.kind || a.map.lists.size() != b.map.lists.size())
        return false;
    for (std::size_t i = 0; i < a.map.lists.size(); ++i) {
        const NoteList &x = a.map.lists[i];
        const NoteList &y = b.map.lists[i];
        if (x.name != y.name || x.title != y.title || x.sounds != y.sounds)
            return false;
    }
    return true;
}

void CheckChoices(const sounds::MapFile &map)
{
    const sounds::ListChoice only = sounds::ChooseList(map, "");
    FUZZ_CHECK((only.list != nullptr) == (map.lists.size() == 1));
    FUZZ_CHECK((only.list == nullptr) == !only.reason.empty());
    for (const NoteList &list : map.lists) {
        const auto named = std::count_if(map.lists.begin(), map.lists.end(),
                                         [&list](const NoteList &other) { return other.name == list.name; });
        const sounds::ListChoice byName = sounds::ChooseList(map, list.name);
        if (named == 1) {
            FUZZ_CHECK(byName.list == &list);
        } else {
            FUZZ_CHECK(byName.list == nullptr && !byName.reason.empty());
        }
        // A title picks its list, unless two lists go by that very name.
        const auto namedAsTitle = std::count_if(map.lists.begin(), map.lists.end(),
                                                [&list](const NoteList &other) { return other.name == list.title; });
        const sounds::ListChoice byTitle = sounds::ChooseList(map, list.title);
        if (namedAsTitle > 1) {
            FUZZ_CHECK(byTitle.list == nullptr);
        } else {
            FUZZ_CHECK(byTitle.list != nullptr);
            FUZZ_CHECK(byTitle.list->title == list.title || byTitle.list->name == list.title);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Put before the command line's own flags, so that a later -max_len wins.
    static std::vector<char *> args;
    args.assign(*argv, *argv + *argc);
    args.insert(args.begin() + 1, kMaxLenFlag);
    args.push_back(nullptr);
    *argc = static_cast<int>(args.size()) - 1;
    *argv = args.data();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const int reader = data[0] % 6;
    const std::string_view bytes(reinterpret_cast<const char *>(data + 1), size - 1);

    MapRead read;
    switch (reader) {
    case 0:
    case 1: {
        const std::string_view name = reader == 0 ? "map.txt" : "map.xml";
        read = sounds::ReadSoundMap(bytes, name);
        if (!read.ok)
            break;
        // The reader of the kind told gives the very same map.
        MapRead same;
        switch (read.map.kind) {
        case MapKind::MidiNameDocument:
            same = sounds::ReadMidiNameDocument(bytes);
            break;
        case MapKind::HydrogenKit:
            same = sounds::ReadHydrogenKit(bytes);
            break;
        case MapKind::DrumGizmoMap:
            same = sounds::ReadDrumGizmoMap(bytes, name);
            break;
        case MapKind::ReaperNames:
            same = sounds::ReadReaperNames(bytes, name);
            FUZZ_CHECK(read.map.lists.front().name == "map");
            break;
        }
        FUZZ_CHECK(SameLists(read, same));
        break;
    }
    case 2:
        read = sounds::ReadMidiNameDocument(bytes);
        break;
    case 3:
        read = sounds::ReadHydrogenKit(bytes);
        FUZZ_CHECK(!read.ok || read.map.lists.size() == 1);
        break;
    case 4:
        read = sounds::ReadDrumGizmoMap(bytes, "Midimap_full.xml");
        FUZZ_CHECK(!read.ok || read.map.lists.front().title == "DrumGizmo: Midimap_full");
        break;
    default:
        read = sounds::ReadReaperNames(bytes, "kit.txt");
        FUZZ_CHECK(!read.ok || read.map.lists.front().title == "Reaper: kit");
        break;
    }
    CheckRead(read);
    if (read.ok)
        CheckChoices(read.map);
    return 0;
}
