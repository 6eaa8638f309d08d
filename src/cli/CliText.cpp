#include "cli/CliText.h"

#include "cli/CliCommand.h"
#include "library/ClipParserChoice.h"
#include "library/Utf8Text.h"
#include "parser/TextFormat.h"

#include <cstdio>

namespace {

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
    const size_t slash = path.rfind('/');
    const std::unique_ptr<CQorVideoParser> parser =
        MakeClipParser(slash == std::string::npos ? path : path.substr(slash + 1));
    parser->SetClipInfo(&info);
    return parser->Parse(path) == 0 ? ClipReadFailure{} : parser->Failure();
}
