/*
 * Finds and changes single values in INI text held in memory, going through its lines on each
 * call. SplitLines cuts the text into lines with their breaks, ParseLine classifies a line, and
 * Locate finds the key or the place where it belongs. Reading then decodes the value there, while
 * writing copies the lines and replaces or adds one. EncodeValue and ValueOf are counterparts, so
 * a change to the quoting in one needs the same change in the other.
 */
#include "settings/IniText.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace {

constexpr std::string_view kBlanks = " \t";

std::string_view Trim(std::string_view s)
{
    const auto first = s.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    const auto last = s.find_last_not_of(kBlanks);
    return s.substr(first, last - first + 1);
}

char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return Lower(x) == Lower(y); });
}

// One line of the file: its text without the line break, and the line break itself.
struct Line {
    // Both views point into the text given to SplitLines, which must outlive them.
    std::string_view text;
    // Empty only for a last line that has no break.
    std::string_view ending;
};

std::vector<Line> SplitLines(std::string_view all)
{
    std::vector<Line> lines;
    while (!all.empty()) {
        const auto nl = all.find('\n');
        if (nl == std::string_view::npos) {
            lines.push_back({all, {}});
            break;
        }
        // A carriage return counts as part of the break only directly before the line feed;
        // elsewhere it stays in the text.
        const size_t textEnd = nl > 0 && all[nl - 1] == '\r' ? nl - 1 : nl;
        lines.push_back({all.substr(0, textEnd), all.substr(textEnd, nl + 1 - textEnd)});
        all.remove_prefix(nl + 1);
    }
    return lines;
}

// Other covers blank lines, comments and malformed lines; lookups pass over them and writes copy
// them.
enum class Kind { Other, Section, Key };

struct ParsedLine {
    Kind kind = Kind::Other;
    std::string_view name;  // section or key name
    // Counted from the start of the untrimmed line, so that a rewrite can keep everything before
    // it.
    size_t valueStart = 0;  // key lines: offset of the value in the line
};

ParsedLine ParseLine(std::string_view text, bool firstLine)
{
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    // A UTF-8 byte order mark would otherwise become part of the first name and hide a section
    // header on line one.
    const size_t skip = firstLine && text.starts_with(kBom) ? kBom.size() : 0;
    const std::string_view t = Trim(text.substr(skip));
    if (t.empty() || t.front() == ';' || t.front() == '#')
        return {};
    if (t.front() == '[') {
        // An unclosed header is no section, so keys below it still belong to the section before.
        // Text after the bracket is ignored.
        const auto close = t.find(']');
        if (close == std::string_view::npos)
            return {};
        return {Kind::Section, Trim(t.substr(1, close - 1)), 0};
    }
    // The first equals sign ends the name, so a value may contain more of them: "A=b=c" has the
    // value "b=c".
    const auto eq = text.find('=', skip);
    if (eq == std::string_view::npos)
        return {};
    const std::string_view name = Trim(text.substr(skip, eq - skip));
    if (name.empty())
        return {};
    const auto valueStart = text.find_first_not_of(kBlanks, eq + 1);
    // With nothing but blanks after the sign the value starts at the line's end, which reads as
    // empty and is still a valid offset.
    return {Kind::Key, name, valueStart == std::string_view::npos ? text.size() : valueStart};
}

// Where section/key sits in the lines: the key's line, or else the line after which it belongs.
struct Position {
    std::optional<size_t> keyLine;
    std::optional<size_t> insertAfter;  // the section's last key line, or its header
};

Position Locate(const std::vector<Line>& lines, std::string_view section, std::string_view key)
{
    Position pos;
    int sectionsSeen = 0;  // sections of that name so far; a new key goes into the first
    bool inSection = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        const ParsedLine p = ParseLine(lines[i].text, i == 0);
        if (p.kind == Kind::Section) {
            inSection = SameName(p.name, section);
            // Set at the header, so that a section without keys also has a place for a new one.
            if (inSection && ++sectionsSeen == 1)
                pos.insertAfter = i;
        } else if (p.kind == Kind::Key && inSection) {
            // The search goes on through repeated sections: a key found only in the second [UI] is
            // still used, but a missing key goes into the first.
            if (SameName(p.name, key)) {
                pos.keyLine = i;
                return pos;
            }
            if (sectionsSeen == 1)
                pos.insertAfter = i;
        }
    }
    return pos;
}

std::string_view ValueOf(std::string_view lineText, size_t valueStart)
{
    std::string_view v = Trim(lineText.substr(valueStart));
    // The length test keeps a lone quote from counting as a pair. Just one pair is removed.
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"')
        v = v.substr(1, v.size() - 2);
    return v;
}

bool Storable(std::string_view s)
{
    // The explicit length 3 is needed to include the NUL, at which a plain literal would end.
    return s.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

bool StorableName(std::string_view name)
{
    return !name.empty() && Storable(name) && Trim(name) == name;
}

// The value as it goes into the file: quoted when blanks around it or quotes around it would
// otherwise be lost on reading.
std::string EncodeValue(std::string_view value)
{
    // A value already in quotes gets a second pair, because reading removes one: "a" is stored as
    // ""a"" and comes back as "a".
    const bool quoted = value.size() >= 2 && value.front() == '"' && value.back() == '"';
    if (Trim(value) != value || quoted) {
        // Not "\"" + std::string(value): GCC 12 at -O3 warns falsely (-Wrestrict) there.
        std::string encoded;
        encoded.reserve(value.size() + 2);
        encoded.append(1, '"').append(value).append(1, '"');
        return encoded;
    }
    return std::string(value);
}

} // namespace

std::optional<std::string> FindIniValue(std::string_view text, std::string_view section,
                                        std::string_view key)
{
    const auto lines = SplitLines(text);
    const Position pos = Locate(lines, section, key);
    if (!pos.keyLine)
        return std::nullopt;
    const std::string_view line = lines[*pos.keyLine].text;
    return std::string(ValueOf(line, ParseLine(line, *pos.keyLine == 0).valueStart));
}

std::optional<std::string> SetIniValue(std::string_view text, std::string_view section,
                                       std::string_view key, std::string_view value)
{
    // A key starting with a bracket, semicolon or hash would read back as a header or comment, not
    // as a key.
    if (!StorableName(section) || section.find(']') != std::string_view::npos ||
        section.front() == '[' || !StorableName(key) || key.find('=') != std::string_view::npos ||
        key.front() == '[' || key.front() == ';' || key.front() == '#' || !Storable(value))
        return std::nullopt;

    const auto lines = SplitLines(text);
    // Added lines follow the break style of the first line; empty text gets a plain line feed.
    const std::string_view newline =
        !lines.empty() && lines.front().ending == "\r\n" ? "\r\n" : "\n";
    const std::string keyLine = std::string(key) + "=" + EncodeValue(value);
    const Position pos = Locate(lines, section, key);

    std::string out;
    out.reserve(text.size() + keyLine.size() + section.size() + 8);
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        // An empty optional equals no index, so this branch is skipped when the key is missing.
        if (pos.keyLine == i) {
            const size_t start = ParseLine(line.text, i == 0).valueStart;
            out.append(line.text.substr(0, start)).append(EncodeValue(value)).append(line.ending);
            continue;
        }
        out.append(line.text).append(line.ending);
        if (!pos.keyLine && pos.insertAfter == i) {
            // An unterminated last line must be ended first, or the new key would join its value:
            // "MAP=0" plus LANGID becomes two lines, both with a break.
            if (line.ending.empty())
                out.append(newline);
            out.append(keyLine).append(line.ending.empty() ? newline : line.ending);
        }
    }
    if (!pos.keyLine && !pos.insertAfter) {
        if (!lines.empty() && lines.back().ending.empty())
            out.append(newline);
        // Leaves a blank line before the new section unless the text is empty or already ends in
        // one.
        if (!lines.empty() && !Trim(lines.back().text).empty())
            out.append(newline);
        out.append("[").append(section).append("]").append(newline);
        out.append(keyLine).append(newline);
    }
    return out;
}

int ParseIniInt(std::string_view value)
{
    value = Trim(value);
    bool negative = false;
    if (!value.empty() && (value.front() == '-' || value.front() == '+')) {
        negative = value.front() == '-';
        value.remove_prefix(1);
    }
    long long n = 0;
    for (char c : value) {
        if (c < '0' || c > '9')
            break;
        // Capping at INT_MAX + 1 on each digit keeps long input from overflowing. The extra one
        // lets "-2147483648" reach INT_MIN, while the final clamp brings a positive 2147483648
        // down to 2147483647.
        n = std::min(n * 10 + (c - '0'), static_cast<long long>(INT_MAX) + 1);
    }
    if (negative)
        n = -n;
    return static_cast<int>(std::clamp(n, static_cast<long long>(INT_MIN),
                                       static_cast<long long>(INT_MAX)));
}
