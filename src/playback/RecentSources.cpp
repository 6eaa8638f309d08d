/*
 * Keeps a newest-first list of sources in the settings, one string per numbered key, with a prefix
 * that tells the kind. No list is held in memory: Contains, Add and Remove each read it anew
 * through List, and the latter two change that copy and write it back whole. Entries that List
 * skips, unreadable or repeated, therefore vanish from the settings with the next write.
 */
#include "playback/RecentSources.h"

#include "settings/AppSettings.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <sys/stat.h>

namespace {

constexpr char kSection[] = "RECENT";

// These prefixes are the stored format: entries saved under a prefix that is changed here can no
// longer be read.
constexpr struct {
    SourceKind kind;
    std::string_view prefix;
} kPrefixes[] = {{SourceKind::Disk, "card:"}, {SourceKind::Folder, "folder:"},
                 {SourceKind::File, "clip:"}};

std::string Key(int index)
{
    return std::to_string(index + 1);
}

std::string ValueOf(const MediaSourceChoice& source)
{
    for (const auto& entry : kPrefixes) {
        if (entry.kind == source.kind)
            return std::string(entry.prefix) + source.path;
    }
    return {};
}

std::optional<MediaSourceChoice> SourceOf(const std::string& value)
{
    for (const auto& entry : kPrefixes) {
        // Strictly longer than the prefix, so a bare "card:" without a path is refused, as is the
        // empty value of an unused key.
        if (value.size() > entry.prefix.size() && value.starts_with(entry.prefix))
            return MediaSourceChoice{entry.kind, value.substr(entry.prefix.size())};
    }
    return std::nullopt;
}

} // namespace

std::vector<MediaSourceChoice> CRecentSources::List() const
{
    std::vector<MediaSourceChoice> sources;
    for (int index = 0; index < kMost; ++index) {
        const std::optional<MediaSourceChoice> source =
            SourceOf(settings_.ReadString(kSection, Key(index)));
        // Of equal entries the first is kept, which is the newest.
        if (source && std::find(sources.begin(), sources.end(), *source) == sources.end())
            sources.push_back(*source);
    }
    return sources;
}

bool CRecentSources::Contains(const MediaSourceChoice& source) const
{
    const std::vector<MediaSourceChoice> sources = List();
    return std::find(sources.begin(), sources.end(), source) != sources.end();
}

void CRecentSources::Add(const MediaSourceChoice& source)
{
    if (source.path.empty())
        return;
    std::vector<MediaSourceChoice> sources = List();
    // Erased before the insert, so a source opened again moves to the front: A, B, C becomes C, A,
    // B.
    std::erase(sources, source);
    sources.insert(sources.begin(), source);
    if (sources.size() > static_cast<size_t>(kMost))
        sources.resize(kMost);
    Write(sources);
}

void CRecentSources::Remove(const MediaSourceChoice& source)
{
    std::vector<MediaSourceChoice> sources = List();
    // Without a match the settings are not written at all.
    if (std::erase(sources, source) > 0)
        Write(sources);
}

// Every key is written, the unused ones empty, so that no entry of a longer list stays behind;
// all in one write, so that a reader never sees half a list.
void CRecentSources::Write(const std::vector<MediaSourceChoice>& sources)
{
    IniValues values;
    for (int index = 0; index < kMost; ++index) {
        const bool used = static_cast<size_t>(index) < sources.size();
        values.emplace_back(Key(index), used ? ValueOf(sources[index]) : std::string());
    }
    settings_.WriteStrings(kSection, values);
}

bool SourceExists(const MediaSourceChoice& source)
{
    struct stat status {};
    if (source.path.empty() || stat(source.path.c_str(), &status) != 0)
        return false;
    // stat follows symbolic links, so a link to a folder counts as a folder.
    return source.kind == SourceKind::File ? S_ISREG(status.st_mode) : S_ISDIR(status.st_mode);
}
