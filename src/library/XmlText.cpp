/*
 * Text is first made valid UTF-8, then split and mapped one character at a time, so the ampersand
 * of an escape just written is not escaped again.
 */
#include "library/XmlText.h"

#include "library/Utf8Text.h"

namespace {

constexpr const char* kReplacement = "\xEF\xBF\xBD";

// Characters that XML 1.0 does not allow at all (not even as references).
bool IsForbiddenInXml(const std::string& character)
{
    // Reading the first byte needs a non-empty character, which SplitCharacters guarantees. Bytes
    // of longer characters are 0x80 or above, so control codes are looked for in single bytes.
    const auto c = static_cast<unsigned char>(character[0]);
    if (character.size() == 1)
        return c < 0x20 && c != '\t' && c != '\n' && c != '\r';
    return character == "\xEF\xBF\xBE" || character == "\xEF\xBF\xBF"; // U+FFFE, U+FFFF
}

} // namespace

std::string XmlText(const std::string& text)
{
    std::string out;
    for (const std::string& c : SplitCharacters(DisplayText(text))) {
        if (c == "&")
            out += "&amp;";
        else if (c == "<")
            out += "&lt;";
        else if (c == ">")
            out += "&gt;";
        else if (c == "\"")
            out += "&quot;";
        else if (c == "'")
            out += "&apos;";
        else
            out += IsForbiddenInXml(c) ? kReplacement : c;
    }
    return out;
}
