/*
 * Shared checks for the map readers. DecodeAt walks UTF-8 one character at a time, so that
 * NameProblem can refuse names that are not UTF-8 or hold control characters, and Shown can cut
 * file text on a character's edge for refusals. ReadNoteNumber turns a note's text into 0-127 or a
 * worded refusal. NoteSounds gathers a list's names note by note and stops at the first refused
 * one. Its take() result, or its reason, then goes into OneList or Refused to make the MapRead a
 * reader returns.
 */
#include "sounds/mapchecks.h"

// Std
#include <algorithm>
#include <cstdint>

namespace sounds {

namespace {

// One character of UTF-8 text: its code point and length, or length 0 for
// bytes that are no UTF-8.
struct Utf8Char
{
    std::uint32_t code = 0;
    std::size_t length = 0;
};

// Expects at < text.size(). For example, "\xC3\xA9" gives code 3 from the lead byte, then (3 << 6)
// | 0x29 = 0xE9, length 2; the two-byte form of 0 gives code 0, below least 0x80, and is refused
// as overlong.
Utf8Char DecodeAt(std::string_view text, std::size_t at)
{
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char first = byte(at);
    if (first < 0x80)
        return {first, 1};
    std::size_t length = 0;
    std::uint32_t code = 0;
    std::uint32_t least = 0;
    if ((first & 0xE0) == 0xC0) {
        length = 2;
        code = first & 0x1Fu;
        least = 0x80;
    } else if ((first & 0xF0) == 0xE0) {
        length = 3;
        code = first & 0x0Fu;
        least = 0x800;
    } else if ((first & 0xF8) == 0xF0) {
        length = 4;
        code = first & 0x07u;
        least = 0x10000;
    } else {
        return {};
    }
    // A character cut off by the end of the text is refused rather than read past the end.
    if (at + length > text.size())
        return {};
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return {};
        code = (code << 6) | (byte(at + i) & 0x3Fu);
    }
    // Overlong forms, surrogates and code points past Unicode are no UTF-8.
    if (code < least || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
        return {};
    return {code, length};
}

// C0 controls, DEL and the C1 range 0x80-0x9F.
bool IsControl(std::uint32_t code)
{
    return code < 0x20 || (code >= 0x7F && code <= 0x9F);
}

const std::string kReplacement = "\xEF\xBF\xBD";

} // namespace

// Only spaces and tabs are trimmed. A leading minus is read so that "-5" is refused as "NOTE -5 IS
// OUTSIDE 0 TO 127" rather than as not a number.
NoteNumber ReadNoteNumber(std::string_view text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && (text[begin] == ' ' || text[begin] == '\t'))
        ++begin;
    while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t'))
        --end;
    const std::string_view digits = text.substr(begin, end - begin);
    const bool negative = !digits.empty() && digits[0] == '-';
    const std::string_view magnitude = negative ? digits.substr(1) : digits;
    const bool allDigits = !magnitude.empty()
        && std::all_of(magnitude.begin(), magnitude.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!allDigits)
        return {false, -1, "NOTE \"" + Shown(text, 12) + "\" IS NOT A NUMBER"};
    int value = 0;
    for (const char c : magnitude) {
        // Stopping past 999 keeps a long run of digits from overflowing int; any such value is
        // refused as 128 or more anyway.
        value = value * 10 + (c - '0');
        if (value > 999)
            break;
    }
    if (negative || value >= kNoteCount) {
        // A number of many digits is quoted as written, not as it overflows.
        const std::string number = magnitude.size() > 3 ? Shown(digits, 12) : std::string(digits);
        return {false, -1, "NOTE " + number + " IS OUTSIDE 0 TO 127"};
    }
    return {true, value, {}};
}

// Encoding and control characters are checked before length, so a long name with a bad byte is
// refused as not UTF-8. The length limit counts bytes, not characters.
std::string NameProblem(std::string_view name, std::string_view subject)
{
    for (std::size_t at = 0; at < name.size();) {
        const Utf8Char c = DecodeAt(name, at);
        if (c.length == 0)
            return std::string(subject) + " IS NOT UTF-8 TEXT";
        if (IsControl(c.code))
            return std::string(subject) + " HOLDS A CONTROL CHARACTER";
        at += c.length;
    }
    if (name.size() > kMaxSoundNameBytes)
        return std::string(subject) + " IS LONGER THAN " + std::to_string(kMaxSoundNameBytes) + " BYTES";
    return {};
}

bool IsBlank(std::string_view name)
{
    return std::all_of(name.begin(), name.end(), [](char c) { return c == ' ' || c == '\t'; });
}

// Counts characters, not bytes: a bad byte counts as one and is replaced. The ellipsis is added
// only while text remains, so with most 3, "abcd" gives "abc…" and "abc" stays "abc".
std::string Shown(std::string_view text, std::size_t most)
{
    std::string shown;
    std::size_t characters = 0;
    for (std::size_t at = 0; at < text.size(); ++characters) {
        if (characters == most) {
            shown += "\xE2\x80\xA6"; // an ellipsis: there was more
            break;
        }
        const Utf8Char c = DecodeAt(text, at);
        if (c.length == 0 || IsControl(c.code)) {
            shown += kReplacement;
            at += std::max<std::size_t>(c.length, 1);
        } else {
            shown.append(text.substr(at, c.length));
            at += c.length;
        }
    }
    return shown;
}

// For example, "kits/DRSKit/midimap.xml" gives "midimap", and a name with no dot stays whole.
std::string NameWithoutExtension(std::string_view fileName)
{
    const std::size_t slash = fileName.find_last_of('/');
    if (slash != std::string_view::npos)
        fileName.remove_prefix(slash + 1);
    const std::size_t dot = fileName.find_last_of('.');
    // A name that is all extension (".txt") keeps it: nothing else names it.
    if (dot != std::string_view::npos && dot > 0)
        fileName = fileName.substr(0, dot);
    return Shown(fileName, kMaxSoundNameBytes);
}

// note indexes the array unchecked, so it must be 0-127. A refused name leaves the sounds as they
// were and sets the reason.
bool NoteSounds::name(int note, std::string_view name)
{
    if (IsBlank(name))
        return true;
    const std::string problem = NameProblem(name, "THE NAME OF NOTE " + std::to_string(note));
    if (!problem.empty()) {
        m_reason = problem;
        return false;
    }
    std::string &sound = m_sounds[static_cast<std::size_t>(note)];
    if (sound.empty())
        sound.assign(name);
    return true;
}

// Unlike name(), no check is made, and even an empty name overwrites.
void NoteSounds::replace(int note, std::string name)
{
    m_sounds[static_cast<std::size_t>(note)] = std::move(name);
}

bool NoteSounds::namesANote() const
{
    return count() > 0;
}

int NoteSounds::count() const
{
    return static_cast<int>(
        std::count_if(m_sounds.begin(), m_sounds.end(), [](const std::string &sound) { return !sound.empty(); }));
}

std::string TooLargeReason()
{
    return "FILE OVER " + std::to_string(kMaxMapBytes / (1024 * 1024)) + " MB";
}

MapRead Refused(std::string reason)
{
    MapRead read;
    read.reason = std::move(reason);
    return read;
}

// The title is built before name is moved into the list; "Hydrogen" and "GMRockKit" give
// "Hydrogen: GMRockKit".
MapRead OneList(MapKind kind, std::string name, std::string_view program, std::array<std::string, kNoteCount> sounds)
{
    MapRead read;
    read.ok = true;
    read.map.kind = kind;
    NoteList list;
    list.title = std::string(program) + ": " + name;
    list.name = std::move(name);
    list.sounds = std::move(sounds);
    read.map.lists.push_back(std::move(list));
    return read;
}

} // namespace sounds
