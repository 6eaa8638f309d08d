/*
 * Joins the file access of ReadRegularFile and ReplaceFileContents to the in-memory INI functions.
 * Nothing is cached: each call reads the file afresh, and a write then edits the text and replaces
 * the file.
 */
#include "settings/IniFile.h"

#include "settings/FileReplace.h"
#include "settings/IniText.h"

#include <sys/stat.h>

std::string ReadIniString(const std::string& path, std::string_view section, std::string_view key,
                          std::string_view fallback)
{
    const auto text = ReadRegularFile(path);
    const auto value = text ? FindIniValue(*text, section, key) : std::nullopt;
    return value ? *value : std::string(fallback);
}

int ReadIniInt(const std::string& path, std::string_view section, std::string_view key,
               int fallback)
{
    const auto text = ReadRegularFile(path);
    const auto value = text ? FindIniValue(*text, section, key) : std::nullopt;
    // An empty value takes the fallback here, whereas ReadIniString returns it as empty text.
    return value && !value->empty() ? ParseIniInt(*value) : fallback;
}

bool WriteIniString(const std::string& path, std::string_view section, std::string_view key,
                    std::string_view value)
{
    return WriteIniStrings(path, section, {{std::string(key), std::string(value)}});
}

bool WriteIniStrings(const std::string& path, std::string_view section, const IniValues& values)
{
    // An existing file that cannot be read must not be replaced by one holding only these keys.
    auto text = ReadRegularFile(path);
    if (!text) {
        struct stat st {};
        if (::stat(path.c_str(), &st) == 0)
            return false;
        // With no file present the edits start from empty text, and the replacement creates the
        // file.
        text.emplace();
    }
    // Each pass edits the result of the one before, in memory, so a rejected value returns before
    // the disk is touched.
    for (const auto& [key, value] : values) {
        auto updated = SetIniValue(*text, section, key, value);
        if (!updated)
            return false;
        text = std::move(updated);
    }
    return ReplaceFileContents(path, *text);
}
