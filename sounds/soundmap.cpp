/*
 * Picks the reader for a map's bytes, and picks one note list from what was read. ReadSoundMap
 * first sorts the input by whether it opens with a tag. XML goes to one of three readers by the
 * name of its root element. Other text goes to the plain-text reader when the file's name ends in
 * .txt or its first line with content reads as a note or a controller. ChooseList then matches a
 * caller's name against each list's name, then against each list's title, and builds refusal
 * reasons that name the lists on offer.
 */
#include "sounds/soundmap.h"

// lib
#include "sounds/mapchecks.h"
#include "sounds/mapxml.h"

// Std
#include <algorithm>
#include <cctype>
#include <vector>

namespace sounds {

namespace {

// A reason names at most this many lists; Ardour's largest files hold dozens.
constexpr std::size_t kMostListsNamed = 12;

bool EndsInTxt(std::string_view fileName)
{
    // A name shorter than four characters cannot hold ".txt".
    if (fileName.size() < 4)
        return false;
    std::string end(fileName.substr(fileName.size() - 4));
    // Case is folded so that KIT.TXT counts too; the lambda takes unsigned char so that bytes
    // above 127 are valid input to tolower.
    std::transform(end.begin(), end.end(), end.begin(), [](unsigned char c) { return std::tolower(c); });
    return end == ".txt";
}

// Whether the text begins as XML does: a tag after a byte order mark and
// blanks.
bool LooksLikeXml(std::string_view bytes)
{
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        bytes.remove_prefix(3);
    // Blanks and line ends before the first tag are skipped; a text that is empty or all blank is
    // not XML.
    const std::size_t first = bytes.find_first_not_of(" \t\r\n");
    return first != std::string_view::npos && bytes[first] == '<';
}

std::string Names(const std::vector<const NoteList *> &lists, bool byTitle)
{
    std::string names;
    for (std::size_t i = 0; i < lists.size() && i < kMostListsNamed; ++i) {
        if (i > 0)
            names += ", ";
        names += byTitle ? lists[i]->title : lists[i]->name;
    }
    // Example: 15 lists give the first 12, then " AND 3 MORE".
    if (lists.size() > kMostListsNamed)
        names += " AND " + std::to_string(lists.size() - kMostListsNamed) + " MORE";
    return names;
}

} // namespace

MapRead ReadSoundMap(std::string_view bytes, std::string_view fileName)
{
    if (bytes.size() > kMaxMapBytes)
        return Refused(TooLargeReason());
    if (LooksLikeXml(bytes)) {
        std::string reason;
        // RootElement reads only up to the first element, so entities or breakage before it are
        // refused here, before any reader runs; the chosen reader then parses the whole document
        // again.
        const std::string root = RootElement(bytes, reason);
        if (!reason.empty())
            return Refused(reason);
        if (root == "MIDINameDocument")
            return ReadMidiNameDocument(bytes);
        if (root == "drumkit_info")
            return ReadHydrogenKit(bytes);
        if (root == "midimap")
            return ReadDrumGizmoMap(bytes, fileName);
        return Refused(kNotASoundMap);
    }
    // ReadReaperNames checks the text again itself, so a .txt name whose text holds no note line
    // is still refused as no sound map.
    if (EndsInTxt(fileName) || ReadsAsReaperNames(bytes))
        return ReadReaperNames(bytes, fileName);
    return Refused(kNotASoundMap);
}

ListChoice ChooseList(const MapFile &map, std::string_view name)
{
    std::vector<const NoteList *> all;
    for (const NoteList &list : map.lists)
        all.push_back(&list);
    if (all.empty())
        return {nullptr, "THE FILE HOLDS NO NOTE LIST"};
    // With no name asked, a list can be taken only when it is the file's one list.
    if (name.empty()) {
        if (all.size() == 1)
            return {all.front(), {}};
        return {nullptr,
                "THE FILE HOLDS " + std::to_string(all.size()) + " NOTE LISTS: " + Names(all, false) + "; NAME ONE"};
    }
    std::vector<const NoteList *> named;
    for (const NoteList *list : all)
        if (list->name == name)
            named.push_back(list);
    // Names are matched exactly, case included.
    if (named.size() == 1)
        return {named.front(), {}};
    // Two devices of one document may each have a list of that name: their
    // titles tell them apart.
    if (named.size() > 1)
        return {nullptr,
                std::to_string(named.size()) + " NOTE LISTS ARE NAMED " + Shown(name) + ": " + Names(named, true)
                    + "; NAME ONE BY ITS TITLE"};
    // Titles are tried only when no name matched, so a list whose name equals another list's title
    // wins by its name.
    for (const NoteList *list : all)
        if (list->title == name)
            return {list, {}};
    return {nullptr, "NO NOTE LIST IS NAMED " + Shown(name) + "; THE FILE HOLDS " + Names(all, false)};
}

} // namespace sounds
