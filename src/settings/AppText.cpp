/*
 * Fetches interface texts in the language set at the moment of the call and puts a path into a
 * message on its own line. SubstitutePath cuts the pattern at its first "%s", has StripQuotes
 * clean each half on the side that touched the path, and joins what is left with line breaks.
 */
#include "settings/AppText.h"

#include "settings/AppSettings.h"
#include "strings/AppStrings.h"

std::string LoadAppString(int id)
{
    return LoadAppString(CAppSettings::Instance().LanguageId(), id);
}

namespace {

// Quotes that may stand around "%s" in the string tables, as UTF-8.
constexpr const char* kQuotes[] = {"\"", "'", "\xE2\x80\x9C", "\xE2\x80\x9D", "\xE2\x80\x9E",
                                   "\xC2\xAB", "\xC2\xBB", "\xE3\x80\x8C", "\xE3\x80\x8D"};
// Stops that are dropped when nothing else follows the path.
constexpr const char* kStops[] = {".", "\xE3\x80\x82"};

bool StripEnd(std::string& text, const char* tail)
{
    const std::string t(tail);
    // The size test comes first because the subtraction would otherwise wrap round to a huge
    // position.
    if (text.size() < t.size() || text.compare(text.size() - t.size(), t.size(), t) != 0)
        return false;
    text.erase(text.size() - t.size());
    return true;
}

bool StripStart(std::string& text, const char* head)
{
    const std::string h(head);
    if (text.compare(0, h.size(), h) != 0)
        return false;
    text.erase(0, h.size());
    return true;
}

void TrimSpaces(std::string& text)
{
    const size_t first = text.find_first_not_of(" \t");
    const size_t last = text.find_last_not_of(" \t");
    text = first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

void StripQuotes(std::string& text, bool atEnd)
{
    TrimSpaces(text);
    // At most one quote goes from each side; the second trim removes blanks that stood inside it.
    for (const char* quote : kQuotes)
        if (atEnd ? StripEnd(text, quote) : StripStart(text, quote))
            break;
    TrimSpaces(text);
}

} // namespace

std::string SubstitutePath(const std::string& pattern, const std::string& path)
{
    const size_t at = pattern.find("%s");
    if (at == std::string::npos)
        return pattern;
    std::string before = pattern.substr(0, at);
    std::string after = pattern.substr(at + 2);
    StripQuotes(before, true);
    StripQuotes(after, false);
    // With path /a/b, 'Cannot open "%s".' leaves "." here and ends as "Cannot open", line break,
    // "/a/b".
    for (const char* stop : kStops)
        if (after == stop)
            after.clear();
    std::string text = before.empty() ? path : before + "\n" + path;
    return after.empty() ? text : text + "\n" + after;
}
