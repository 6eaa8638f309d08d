#pragma once

#include <functional>
#include <string>

// Front and rear files of a camera recording. The camera names the two files of a pair alike
// except for one letter, "F" or "R": the character just before the extension's dot, or the last
// character of the folder that holds them (MOVIEF/0001F.MOV and MOVIER/0001R.MOV). Positions
// count Unicode characters; the separator is "/". The letter takes the case of the character it
// replaces ("f" and "r" on a card mounted with lower-case names).

using FileExistsCheck = std::function<bool(const std::string& path)>;

// True when something exists at path.
bool PathExists(const std::string& path);

// The file of the pair that carries letter: the path with the letter before the dot when that
// exists, else that name in the sibling folder with the letter, when that exists; else empty.
// A name without a dot, or whose only dot is its first character, has no companion; a file at
// the root has no sibling folder.
std::string CompanionPath(const std::string& path, const std::string& letter,
                          const FileExistsCheck& exists = PathExists);

inline std::string FrontPath(const std::string& path, const FileExistsCheck& exists = PathExists)
{
    return CompanionPath(path, "F", exists);
}

inline std::string RearPath(const std::string& path, const FileExistsCheck& exists = PathExists)
{
    return CompanionPath(path, "R", exists);
}
