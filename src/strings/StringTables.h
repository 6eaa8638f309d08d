#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

// One language's application strings by id.
using StringTable = std::map<int, std::string>;
// String tables by the language identifier they are stored under.
using StringTableSet = std::map<std::uint16_t, StringTable>;

// The tables embedded from res/strings.
const StringTableSet& StringTables();

// A table file: one string a line, "<id><TAB><text>" in UTF-8; blank lines and lines starting
// with "#" are skipped, as are lines of another form.
StringTable ParseStringTable(std::string_view data);

// The table for a language identifier: the one stored under it, or else the one stored under
// its primary language with the neutral sublanguage (Spanish 0x040A finds table 10); null when
// neither exists.
const StringTable* FindStringTable(const StringTableSet& tables, std::uint16_t languageId);

// String `id` of `table`; empty when the table is null or lacks the id.
std::string StringFrom(const StringTable* table, int id);

// String `id` for `languageId` (found as above); when that gives no text or an empty one, the
// same look-up in Japanese; else the empty text.
std::string LookUpString(const StringTableSet& tables, std::uint16_t languageId, int id);
