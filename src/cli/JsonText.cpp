/*
 * Builds a quoted JSON string by passing the text through DisplayText and then escaping quotes,
 * backslashes and control characters.
 */
#include "cli/JsonText.h"

#include "library/Utf8Text.h"
#include "parser/TextFormat.h"

std::string JsonString(const std::string& text)
{
    std::string out = "\"";
    for (const char c : DisplayText(text)) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            // Without the cast, bytes of multi-byte UTF-8 characters would be negative where char
            // is signed, pass this test and be written as escapes.
            if (static_cast<unsigned char>(c) < 0x20)
                out += FormatC("\\u%04x", static_cast<unsigned>(c));
            else
                out += c;
        }
    }
    return out + "\"";
}
