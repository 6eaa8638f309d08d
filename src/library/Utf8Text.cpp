/*
 * Both public functions walk a byte string from front to back, asking one shared decoder how long
 * the valid sequence at the current offset is. They step by that length, or by a single byte where
 * it reports 0, so any input is consumed to its end and an empty string gives an empty result.
 */
#include "library/Utf8Text.h"

#include <cstdint>

namespace {

// Length of the valid UTF-8 sequence at text[at], or 0 when none starts there.
size_t SequenceLength(const std::string& text, size_t at)
{
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    const uint8_t lead = byte(at);
    if (lead < 0x80)
        return 1;
    size_t length = 0;
    uint32_t min = 0;
    uint32_t code = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, min = 0x80, code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, min = 0x800, code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, min = 0x10000, code = lead & 0x07;
    } else {
        return 0;
    }
    // Tested before the loop, so a sequence cut off by the end of the text is never read past it.
    if (at + length > text.size())
        return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return 0;
        code = code << 6 | (byte(at + i) & 0x3F);
    }
    // The minimum rejects overlong forms: C0 80 decodes to 0, below 0x80, so its two bytes count
    // as two invalid ones.
    const bool valid = code >= min && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
    return valid ? length : 0;
}

} // namespace

std::vector<std::string> SplitCharacters(const std::string& text)
{
    std::vector<std::string> characters;
    for (size_t at = 0; at < text.size();) {
        const size_t length = SequenceLength(text, at);
        characters.push_back(text.substr(at, length == 0 ? 1 : length));
        at += length == 0 ? 1 : length;
    }
    return characters;
}

std::string DisplayText(const std::string& text)
{
    std::string shown;
    for (size_t at = 0; at < text.size();) {
        const size_t length = SequenceLength(text, at);
        shown += length == 0 ? "\xEF\xBF\xBD" : text.substr(at, length);
        at += length == 0 ? 1 : length;
    }
    return shown;
}
