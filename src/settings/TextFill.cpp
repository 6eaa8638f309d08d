/*
 * Fills placeholders from left to right, resuming behind each inserted value so that a "%s" inside
 * it stays as text.
 */
#include "settings/TextFill.h"

std::string FillIn(std::string pattern, std::initializer_list<std::string> values)
{
    size_t from = 0;
    for (const std::string& value : values) {
        const size_t at = pattern.find("%s", from);
        if (at == std::string::npos)
            break;
        pattern.replace(at, 2, value);
        from = at + value.size();
    }
    return pattern;
}
