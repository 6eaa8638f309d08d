#include "playback/CompanionPaths.h"

#include "library/Utf8Text.h"

#include <filesystem>
#include <vector>

namespace {

using Characters = std::vector<std::string>;

std::string Join(const Characters& characters)
{
    std::string text;
    for (const std::string& c : characters)
        text += c;
    return text;
}

// Index of the last character equal to c at or after from, or -1.
long LastIndexOf(const Characters& characters, const char* c, long from = 0)
{
    for (long i = static_cast<long>(characters.size()) - 1; i >= from; --i) {
        if (characters[static_cast<size_t>(i)] == c)
            return i;
    }
    return -1;
}

// The letter in the case of the character it replaces: a card mounted with lower-case names
// names its pairs "0001f.mov" and "0001r.mov".
std::string LetterFor(const std::string& replaced, const std::string& letter)
{
    const bool lower = replaced.size() == 1 && replaced[0] >= 'a' && replaced[0] <= 'z';
    if (!lower || letter.size() != 1 || letter[0] < 'A' || letter[0] > 'Z')
        return letter;
    return std::string(1, static_cast<char>(letter[0] - 'A' + 'a'));
}

// Puts letter on the last character of the folder name before the separator at slash. Up to
// three separators in a row are stepped over; more, or no folder name (a file at the root),
// leave the path unchanged and give false.
bool MarkFolder(Characters& characters, long slash, const std::string& letter)
{
    long at = slash;
    int skipped = 0;
    while (at >= 0 && characters[static_cast<size_t>(at)] == "/") {
        if (skipped == 3)
            return false;
        ++skipped;
        --at;
    }
    if (at < 0)
        return false;
    std::string& marked = characters[static_cast<size_t>(at)];
    marked = LetterFor(marked, letter);
    return true;
}

} // namespace

bool PathExists(const std::string& path)
{
    std::error_code error;
    return std::filesystem::exists(path, error);
}

std::string CompanionPath(const std::string& path, const std::string& letter,
                          const FileExistsCheck& exists)
{
    Characters characters = SplitCharacters(path);
    const long slash = LastIndexOf(characters, "/");
    const long nameStart = slash + 1;
    const long dot = LastIndexOf(characters, ".", nameStart);
    if (dot <= nameStart)
        return {};
    std::string& marked = characters[static_cast<size_t>(dot - 1)];
    marked = LetterFor(marked, letter);
    std::string candidate = Join(characters);
    if (exists(candidate))
        return candidate;
    if (slash < 0 || !MarkFolder(characters, slash, letter))
        return {};
    candidate = Join(characters);
    return exists(candidate) ? candidate : std::string();
}
