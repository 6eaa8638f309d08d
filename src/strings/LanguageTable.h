#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// One interface language: the code stored in Qor.ini, the name the language list shows and the
// language identifier that selects its string table.
struct LanguageEntry {
    std::string_view code;        // three letters, compared exactly (case-sensitive)
    std::string_view nativeName;  // the language's own name, UTF-8
    std::uint16_t primary;        // primary language number
    std::uint16_t sub;            // sublanguage number

    // Language identifier: the sublanguage shifted left by 10, or-ed with the primary language.
    std::uint16_t Id() const { return static_cast<std::uint16_t>(sub << 10 | primary); }
};

inline constexpr int kLanguageCount = 16;
// The language the settings start from and whose strings fill in a missing string.
inline constexpr std::uint16_t kJapaneseLanguageId = 0x0411;

// The 16 languages, in the order of the configuration dialog's list.
const std::array<LanguageEntry, kLanguageCount>& LanguageTable();

// The first row whose code equals `code` exactly, or -1.
int LanguageIndexFromCode(std::string_view code);

// Code and native name of a row; empty for an index outside 0..15.
std::string LanguageCode(int index);
std::string LanguageNativeName(int index);

// The locale suffix of Qt's own translation files (qtbase_<suffix>.qm) for a row: empty for
// English, whose texts Qt holds, and for an index outside 0..15.
std::string QtTranslationSuffix(int index);
