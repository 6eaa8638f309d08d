/*
 * Keeps the fixed list of languages and answers look-ups on it by code or row. The row index ties
 * the functions together: LanguageIndexFromCode yields it and the others take it, so a new
 * language needs a row here, a suffix at the same position and a larger kLanguageCount.
 */
#include "strings/LanguageTable.h"

const std::array<LanguageEntry, kLanguageCount>& LanguageTable()
{
    // The last two numbers make the identifier: 2 << 10 | 0x04 is 0x0804 for CHS and 1 << 10 |
    // 0x04 is 0x0404 for CHT.
    static const std::array<LanguageEntry, kLanguageCount> table = {{
        {"ENG", "English", 0x09, 1},
        {"CHS", "简体中文", 0x04, 2},
        {"CHT", "繁體中文", 0x04, 1},
        {"ESP", "español", 0x0A, 1},
        {"RUS", "русский", 0x19, 1},
        {"POR", "português", 0x16, 2},
        {"JPN", "日本語", 0x11, 1},
        {"GER", "Deutsch", 0x07, 1},
        {"FRA", "français", 0x0C, 1},
        {"KOR", "한국어", 0x12, 1},
        {"ITA", "italiano", 0x10, 1},
        {"LAT", "Latviski", 0x26, 1},
        {"POL", "Polski", 0x15, 1},
        {"ROM", "Română", 0x18, 1},
        {"SLV", "Slovenčina", 0x1B, 1},
        {"UKR", "Українська", 0x22, 1},
    }};
    return table;
}

int LanguageIndexFromCode(std::string_view code)
{
    const auto& table = LanguageTable();
    for (int i = 0; i < kLanguageCount; ++i) {
        if (table[i].code == code)
            return i;
    }
    return -1;
}

std::string LanguageCode(int index)
{
    // The -1 of an unknown code also ends here as empty text.
    if (index < 0 || index >= kLanguageCount)
        return {};
    return std::string(LanguageTable()[index].code);
}

std::string LanguageNativeName(int index)
{
    if (index < 0 || index >= kLanguageCount)
        return {};
    return std::string(LanguageTable()[index].nativeName);
}

std::string QtTranslationSuffix(int index)
{
    // In the table's order; Qt ships Brazilian Portuguese only.
    static constexpr std::string_view kSuffixes[kLanguageCount] = {
        "",   "zh_CN", "zh_TW", "es", "ru", "pt_BR", "ja", "de",
        "fr", "ko",    "it",    "lv", "pl", "ro",    "sk", "uk",
    };
    if (index < 0 || index >= kLanguageCount)
        return {};
    return std::string(kSuffixes[index]);
}
