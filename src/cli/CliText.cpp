/*
 * Holds what the sub-commands share: text made printable, failure lines, local times, a simple
 * argument parser and the reading of one clip. Error lines pass both of their parts through
 * SafeText, so a line break in a path can't split a message.
 */
#include "cli/CliText.h"

#include "cli/CliCommand.h"
#include "library/ClipParserChoice.h"
#include "library/Utf8Text.h"
#include "parser/TextFormat.h"

#include <cstdio>
#include <ctime>

namespace {

// Expects one whole, non-empty UTF-8 character. The byte 0x1B becomes \x1b, while a space stays as
// it is.
std::string Escaped(const std::string& character)
{
    const auto lead = static_cast<unsigned char>(character[0]);
    if (character.size() == 1) {
        switch (lead) {
        case '\\': return "\\\\";
        case '\n': return "\\n";
        case '\r': return "\\r";
        case '\t': return "\\t";
        default:
            return lead < 0x20 || lead == 0x7F ? FormatC("\\x%02x", lead) : character;
        }
    }
    // U+0080..U+009F are C2 80..C2 9F in UTF-8.
    const auto second = static_cast<unsigned char>(character[1]);
    if (character.size() == 2 && lead == 0xC2 && second < 0xA0)
        return FormatC("\\u%04x", static_cast<unsigned>(second));
    return character;
}

} // namespace

std::string SafeText(const std::string& text)
{
    std::string safe;
    safe.reserve(text.size());
    for (const std::string& character : SplitCharacters(DisplayText(text)))
        safe.append(Escaped(character));
    return safe;
}

void ReportSkipped(const std::string& what, const std::string& reason)
{
    std::fprintf(stderr, "velmor-clips: %s: %s\n", SafeText(what).c_str(), SafeText(reason).c_str());
}

int ReportFailure(const std::string& what, const std::string& reason)
{
    ReportSkipped(what, reason);
    return kExitFileError;
}

ClipReadFailure ParseClipFile(const std::string& path, ClipInfo& info)
{
    // The parser is picked by the bare file name; a path without a slash is already one.
    const size_t slash = path.rfind('/');
    const std::unique_ptr<CQorVideoParser> parser =
        MakeClipParser(slash == std::string::npos ? path : path.substr(slash + 1));
    parser->SetClipInfo(&info);
    return parser->Parse(path) == 0 ? ClipReadFailure{} : parser->Failure();
}

std::string LocalClockText(int64_t seconds)
{
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    char text[32];
    if (!localtime_r(&t, &local))
        return {};
    // strftime returns the length it wrote, 19 for a four-digit year, and that bounds the string.
    return std::string(text, std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local));
}

// Neither output is reset here, so json must come in false and path empty: a path already filled
// would make the first one given a usage error. Options may follow the path, and a lone "-" counts
// as a path.
bool ParseJsonAndPath(const std::vector<std::string>& args, bool& json, std::string& path)
{
    for (const std::string& arg : args) {
        if (arg == "--json")
            json = true;
        else if (arg.empty() || (arg[0] == '-' && arg != "-") || !path.empty())
            return false;
        else
            path = arg;
    }
    return !path.empty();
}
