#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Application strings: the interface texts by id, one table per language (res/strings).

// The string `id` in the language `languageId`; a string that language lacks comes from the
// Japanese table, an id no table holds gives the empty text.
std::string LoadAppString(std::uint16_t languageId, int id);

// The string `id` in the language of the user's locale, as the platform's own string loading
// finds it (strings 102 and 103): that language's table, or English when it has none.
std::string LoadPlatformString(int id);

// The language identifier of a POSIX locale name such as "de_DE.UTF-8" or "zh_TW", for the
// languages that have a table; 0 for any other language, "C" and "POSIX".
std::uint16_t LanguageIdFromLocale(std::string_view locale);

// The locale that decides the language of messages: LC_ALL, else LC_MESSAGES, else LANG.
std::string MessagesLocale();

// The variables that name the user's language, as the environment holds them (empty: unset).
struct LanguageEnvironment {
    std::string language;   // LANGUAGE: a priority list such as "de:en"
    std::string lcAll;      // LC_ALL
    std::string lcMessages; // LC_MESSAGES
    std::string lang;       // LANG
};

LanguageEnvironment LanguageEnvironmentNow();

// The row of the language table a first start takes (no language saved yet): the first entry of
// LANGUAGE that has a table, else the messages locale (LC_ALL, LC_MESSAGES, LANG) when it has
// one, else English. As with gettext, LANGUAGE counts only when the messages locale is not "C".
int StartLanguageIndex(const LanguageEnvironment& environment);
