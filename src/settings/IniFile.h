#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Reading and writing one key of an INI file on disk (the rules of the text are in IniText.h).
// A missing or unreadable file reads as empty; a write replaces the file as a whole through a
// temporary file (FileReplace.h), changing only the written key.

// The text of section/key, or `fallback` when the file or the key is missing.
std::string ReadIniString(const std::string& path, std::string_view section, std::string_view key,
                          std::string_view fallback);

// The integer of section/key, or `fallback` when the file or the key is missing or the value is
// empty; a value that is no number reads as 0.
int ReadIniInt(const std::string& path, std::string_view section, std::string_view key,
               int fallback);

// Stores `value` under section/key; false when the file cannot be written or the text cannot be
// stored (see SetIniValue), in which case the file stays as it was.
bool WriteIniString(const std::string& path, std::string_view section, std::string_view key,
                    std::string_view value);

// Keys and their values, written in this order.
using IniValues = std::vector<std::pair<std::string, std::string>>;
// Stores all the values under section in one replacement of the file: a reader sees all of them
// or none; false (the file as it was) when any cannot be stored.
bool WriteIniStrings(const std::string& path, std::string_view section, const IniValues& values);
