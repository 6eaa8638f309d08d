#include "library/DocumentsFolder.h"

#include "library/FileSystem.h"

#include <cstdlib>
#include <fstream>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string HomeFolder()
{
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir)
        return entry->pw_dir;
    return {};
}

std::string ConfigFolder(const std::string& home)
{
    // A relative XDG_CONFIG_HOME is invalid and is to be ignored.
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && config[0] == '/')
        return config;
    return home + "/.config";
}

// The value of a line NAME="$HOME/..." or NAME="/...", shell quoting undone and $HOME
// expanded; empty for any other form.
std::string FolderValue(const std::string& line, const std::string& name, const std::string& home)
{
    const std::string key = name + "=\"";
    const size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line.compare(start, key.size(), key) != 0)
        return {};
    std::string value;
    size_t at = start + key.size();
    for (; at < line.size() && line[at] != '"'; ++at) {
        if (line[at] == '\\' && at + 1 < line.size())
            ++at;
        value += line[at];
    }
    if (at >= line.size())
        return {}; // no closing quote
    if (value.starts_with("$HOME") && (value.size() == 5 || value[5] == '/'))
        return home + value.substr(5);
    return value.starts_with("/") ? value : std::string();
}

// The folder user-dirs.dirs names as name, else fallback in the home folder.
std::string UserFolder(const std::string& name, const std::string& fallback)
{
    const std::string home = HomeFolder();
    if (home.empty())
        return {};
    std::ifstream dirs(ConfigFolder(home) + "/user-dirs.dirs");
    std::string found;
    for (std::string line; std::getline(dirs, line);) {
        if (std::string value = FolderValue(line, name, home); !value.empty())
            found = value; // the last assignment wins, as in the shell
    }
    return found.empty() ? home + "/" + fallback : found;
}

} // namespace

std::string DocumentsFolder()
{
    return UserFolder("XDG_DOCUMENTS_DIR", "Documents");
}

std::string VideosFolder()
{
    return UserFolder("XDG_VIDEOS_DIR", "Videos");
}

bool FindKmlFolder(std::string& folder)
{
    folder = DocumentsFolder();
    if (folder.empty())
        return false;
    if (folder.back() != '/')
        folder += '/';
    folder += "QOR/KML/";
    struct stat status {};
    if (stat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode))
        return true;
    return MakeDirectoryPath(folder);
}
