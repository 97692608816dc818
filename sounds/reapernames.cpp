// Reaper's note-name text, as its MIDI editor saves and loads it: a line
// "36 Kick" names a note (a blank or a tab after the number, the name to
// the line's end), "CC1 Mod Wheel" names a controller and is passed over,
// "#" and "//" begin comments. CR LF and LF line ends alike.

// lib
#include "sounds/mapchecks.h"
#include "sounds/soundmap.h"

namespace sounds {

namespace {

enum class LineKind { Nothing, Note, Controller, Other };

struct ReaperLine
{
    LineKind kind = LineKind::Nothing;
    std::string_view number;
    std::string_view name;
};

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsBlankChar(char c)
{
    return c == ' ' || c == '\t';
}

ReaperLine ReadLine(std::string_view line)
{
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    while (!line.empty() && IsBlankChar(line.front()))
        line.remove_prefix(1);
    while (!line.empty() && IsBlankChar(line.back()))
        line.remove_suffix(1);
    if (line.empty() || line[0] == '#' || line.substr(0, 2) == "//")
        return {};
    std::size_t end = 0;
    while (end < line.size() && !IsBlankChar(line[end]))
        ++end;
    const std::string_view first = line.substr(0, end);
    const bool cc = first.size() > 2 && (first[0] == 'C' || first[0] == 'c') && (first[1] == 'C' || first[1] == 'c')
        && IsDigit(first[2]);
    if (cc)
        return {LineKind::Controller, {}, {}};
    const std::string_view digits = !first.empty() && first[0] == '-' ? first.substr(1) : first;
    if (digits.empty() || !IsDigit(digits[0]))
        return {LineKind::Other, {}, {}};
    std::string_view name = line.substr(end);
    while (!name.empty() && IsBlankChar(name.front()))
        name.remove_prefix(1);
    return {LineKind::Note, first, name};
}

// The text without a UTF-8 byte order mark before it.
std::string_view WithoutMark(std::string_view bytes)
{
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        bytes.remove_prefix(3);
    return bytes;
}

} // namespace

bool ReadsAsReaperNames(std::string_view bytes)
{
    bytes = WithoutMark(bytes);
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        const ReaperLine line = ReadLine(bytes.substr(0, end));
        if (line.kind != LineKind::Nothing)
            return line.kind == LineKind::Note || line.kind == LineKind::Controller;
        if (end == std::string_view::npos)
            break;
        bytes.remove_prefix(end + 1);
    }
    return false;
}

MapRead ReadReaperNames(std::string_view bytes, std::string_view fileName)
{
    if (bytes.size() > kMaxMapBytes)
        return Refused(TooLargeReason());
    if (!ReadsAsReaperNames(bytes))
        return Refused(kNotASoundMap);
    bytes = WithoutMark(bytes);
    NoteSounds sounds;
    std::size_t lineNumber = 0;
    while (!bytes.empty()) {
        ++lineNumber;
        const std::size_t end = bytes.find('\n');
        const ReaperLine line = ReadLine(bytes.substr(0, end));
        if (line.kind == LineKind::Other)
            return Refused("LINE " + std::to_string(lineNumber) + " NAMES NO NOTE");
        if (line.kind == LineKind::Note) {
            const NoteNumber number = ReadNoteNumber(line.number);
            if (!number.ok)
                return Refused(number.reason);
            if (!sounds.name(number.note, line.name))
                return Refused(sounds.reason());
        }
        if (end == std::string_view::npos)
            break;
        bytes.remove_prefix(end + 1);
    }
    if (!sounds.namesANote())
        return Refused(kNamesNoNote);

    return OneList(MapKind::ReaperNames, NameWithoutExtension(fileName), "Reaper", sounds.take());
}

} // namespace sounds
