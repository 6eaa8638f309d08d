#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

// The missing-folder condition: the root of a walk, or a file chosen by the user, does not
// exist. The only failure of the library that travels as an exception.
class MissingFolderError : public std::runtime_error {
public:
    static constexpr int kCode = 11;
    explicit MissingFolderError(const std::string& path)
        : std::runtime_error("no such file or folder: " + path)
    {
    }
    int code() const { return kCode; }
};

// What the walk knows about one directory entry.
struct TreeEntryRecord {
    std::string name;
    uint32_t mode = 0;       // st_mode, from lstat
    uint64_t size = 0;
    int64_t lastWriteTime = 0;
    bool readOnly = false;   // no write permission bit
};

// An entry that could not be read: a folder that could not be listed, or a file that could not
// be opened; error is the system's error number.
struct ReadProblem {
    std::string path;
    int error = 0;
};
using TreeProblemCallback = void (*)(const ReadProblem& problem, void* user);

// Called for every entry the walk does not skip. root ends with a separator; subPath is empty
// for entries directly in the root, otherwise folder names each followed by a separator.
using TreeCallback = void (*)(const std::string& root, const std::string& subPath,
                              const std::string& name, int isFolder,
                              const TreeEntryRecord& entry, void* user);

// Creates the folder and its missing parents. True only when the last folder of the path was
// created by this call (an existing folder gives false).
bool MakeDirectoryPath(const std::string& path);

// Walks the tree below root depth first, each folder reported before its content. Hidden
// entries are skipped (dot names; on FAT mounts also the hidden and system attributes) with
// everything below them. At most 40 levels below the root are entered; unreadable folders count
// as empty; symbolic links are never followed (a link to a folder is reported as a folder, any
// other link as a file); folders on another file system are reported but not entered. Throws
// MissingFolderError when root does not exist. A folder that cannot be listed, the root
// included (its path then is the root with a trailing separator), or whose entries cannot be
// examined, is passed to problem, when given, once.
void EnumerateTree(const std::string& root, TreeCallback callback, void* user,
                   TreeProblemCallback problem = nullptr);

// Read-only means no write permission bit at all.
bool IsReadOnlyMode(uint32_t mode);
// True when the path names an existing read-only entry (symbolic links followed).
bool IsReadOnlyPath(const std::string& path);
// Gives the entry itself the owner's write permission. False when the attributes could not be
// written, and for a symbolic link, whose target is never changed.
bool ClearReadOnly(const std::string& path);
// Sets the permission bits of the entry itself (a symbolic link is not followed: false).
bool SetMode(const std::string& path, uint32_t mode);
// Renames within the file system but never replaces an existing file. The functions of this
// file that return false leave the system's error number of the failure in errno.
bool RenameNoReplace(const std::string& from, const std::string& to);
// Copies a regular file to target through a temporary file with a short name in the target's
// folder that is flushed to disk and renamed over target at the end, so a failed copy or a power
// cut leaves an existing target untouched. The copy keeps the permission bits and the
// modification time. chunk, when given, is called with the size of each block written; when it
// returns false the copy stops, the temporary file is removed and errno is ECANCELED.
using CopyChunkCheck = std::function<bool(uint64_t bytes)>;
bool CopyFileSafely(const std::string& source, const std::string& target,
                    const CopyChunkCheck& chunk = {});
