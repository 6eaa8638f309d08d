#pragma once

#include <optional>
#include <string>
#include <string_view>

// The text of an INI file: "[section]" lines and "key=value" lines. Section and key names match
// without regard to ASCII case; blanks around names and values are ignored; lines starting with
// ";" or "#" are comments. When a section or key occurs twice, the first one counts.

// The value of section/key, or nothing when the key is missing. A value written in double quotes
// is returned without them (SetIniValue quotes values that would not read back unchanged).
std::optional<std::string> FindIniValue(std::string_view text, std::string_view section,
                                        std::string_view key);

// `text` with section/key set to `value`. Only that key's line changes (its value; the key's
// spelling and the blanks before the value stay); a missing key is added after the last key of
// its section, a missing section at the end. Every other line, comment and blank line is kept
// byte for byte. Nothing when the name or value cannot be stored in an INI line (a line break,
// a NUL, "]" in a section name, "=" in a key name, or blanks around a name).
std::optional<std::string> SetIniValue(std::string_view text, std::string_view section,
                                       std::string_view key, std::string_view value);

// A decimal integer with an optional sign at the start of `value` ("12abc" gives 12); 0 when
// the text holds no number. Values beyond the int range are clamped to it.
int ParseIniInt(std::string_view value);
