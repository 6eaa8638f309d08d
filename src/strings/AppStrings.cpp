/*
 * Picks the language for interface texts and fetches them from the embedded tables. LoadAppString
 * takes the language from its caller, while LoadPlatformString works it out from the environment
 * at each call. LanguageIdFromLocale is the step that LoadPlatformString and StartLanguageIndex
 * share: it reduces a locale name to a language identifier, with 0 as the answer for no match.
 * StartLanguageIndex reads only the snapshot it is given, which LanguageEnvironmentNow can fill.
 */
#include "strings/AppStrings.h"

#include "strings/LanguageTable.h"
#include "strings/StringTables.h"

#include <cstdlib>

namespace {

constexpr std::uint16_t kEnglishLanguageId = 0x0409;

} // namespace

std::string LoadAppString(std::uint16_t languageId, int id)
{
    return LookUpString(StringTables(), languageId, id);
}

std::string LoadPlatformString(int id)
{
    const StringTableSet& tables = StringTables();
    const StringTable* table = FindStringTable(tables, LanguageIdFromLocale(MessagesLocale()));
    // English replaces a missing table, not a missing string: an id absent from the table that was
    // found gives empty text.
    return StringFrom(table ? table : FindStringTable(tables, kEnglishLanguageId), id);
}

std::uint16_t LanguageIdFromLocale(std::string_view locale)
{
    const std::string_view language = locale.substr(0, locale.find_first_of("_.@"));
    std::string_view territory;
    if (language.size() < locale.size() && locale[language.size()] == '_') {
        territory = locale.substr(language.size() + 1);
        territory = territory.substr(0, territory.find_first_of(".@"));
    }
    // Chinese: the traditional table for Taiwan, Hong Kong and Macau, else the simplified one.
    if (language == "zh")
        return territory == "TW" || territory == "HK" || territory == "MO" ? 0x0404 : 0x0804;

    struct Code {
        std::string_view posix;
        std::string_view table;
    };
    static constexpr Code kCodes[] = {
        {"en", "ENG"}, {"es", "ESP"}, {"ru", "RUS"}, {"pt", "POR"}, {"ja", "JPN"},
        {"de", "GER"}, {"fr", "FRA"}, {"ko", "KOR"}, {"it", "ITA"}, {"lv", "LAT"},
        {"pl", "POL"}, {"ro", "ROM"}, {"sk", "SLV"}, {"uk", "UKR"},
    };
    for (const Code& code : kCodes) {
        // Each table code in kCodes must exist in LanguageTable, because a -1 from the look-up
        // would be used as an array index.
        if (code.posix == language)
            return LanguageTable()[LanguageIndexFromCode(code.table)].Id();
    }
    return 0;
}

std::string MessagesLocale()
{
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // A variable set to empty text counts as unset, so an empty LC_ALL lets the next name
        // decide.
        if (value && *value)
            return value;
    }
    return {};
}

LanguageEnvironment LanguageEnvironmentNow()
{
    const auto value = [](const char* name) {
        const char* text = std::getenv(name);
        return std::string(text ? text : "");
    };
    return {value("LANGUAGE"), value("LC_ALL"), value("LC_MESSAGES"), value("LANG")};
}

int StartLanguageIndex(const LanguageEnvironment& environment)
{
    const auto indexOf = [](std::string_view locale) {
        const std::uint16_t id = LanguageIdFromLocale(locale);
        for (int i = 0; id != 0 && i < kLanguageCount; ++i) {
            if (LanguageTable()[i].Id() == id)
                return i;
        }
        return -1;
    };
    std::string_view messages = environment.lcAll;
    if (messages.empty())
        messages = environment.lcMessages;
    if (messages.empty())
        messages = environment.lang;
    // "C.UTF-8" is cut to "C" here, so it switches LANGUAGE off just as plain "C" does.
    const std::string_view base = messages.substr(0, messages.find_first_of(".@"));
    if (!messages.empty() && base != "C" && base != "POSIX") {
        std::string_view list = environment.language;
        while (!list.empty()) {
            const size_t colon = list.find(':');
            const int index = indexOf(list.substr(0, colon));
            if (index >= 0)
                return index;
            // "xx:de" fails on "xx", leaves "de" and returns the German row, 7.
            list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
        }
    }
    const int index = indexOf(messages);
    return index >= 0 ? index : LanguageIndexFromCode("ENG");
}
