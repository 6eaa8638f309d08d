/*
 * Collects the clips of a source, which is either one named file or a whole folder tree. For a
 * tree, EnumerateTree calls AddFoundFile for its entries, which filters by name and passes
 * accepted files to AddParsedClip; a single file goes there through ScanFile without the name
 * filter. Results, read problems and the file count gather in one SourceScan. Cancelling leaves
 * the walk by an exception, and the clips found up to then are kept.
 */
#include "library/SourceScan.h"

#include "library/ClipParserChoice.h"
#include "library/Utf8Text.h"

#include <sys/stat.h>

namespace {

// A character is a string here because in UTF-8 it may take several bytes; such a one is never a
// digit.
bool IsAsciiDigit(const std::string& c)
{
    return c.size() == 1 && c[0] >= '0' && c[0] <= '9';
}

bool IsNameLead(const std::string& c)
{
    if (c.size() != 1)
        return false;
    const char ch = c[0];
    return IsAsciiDigit(c) || (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || ch == '_' ||
           ch == '-';
}

// Thrown out of the walk's callback to end the walk early (the walk closes its folders as it
// unwinds).
struct WalkStopped {};

// Reaches the walk's callbacks through their user pointer. It holds references, so the scan and
// the progress function must outlive the walk.
struct TreeWalk {
    SourceScan& scan;
    const std::function<void(int32_t)>& progress;
    const std::atomic<bool>* cancel;
};

void AddParsedClip(SourceScan& scan, ClipEntry entry, const std::string& path, bool wantStatus,
                   const std::atomic<bool>* cancel = nullptr)
{
    const std::unique_ptr<CQorVideoParser> parser = MakeClipParser(entry.name);
    FileStatus status;
    // The parser gets a pointer into entry, so entry may be moved into the list only after Parse
    // has returned.
    parser->SetClipInfo(&entry.info);
    parser->SetStop(cancel);
    if (wantStatus)
        parser->SetFileStatus(&status);
    if (parser->Parse(path) != 0) {
        // Caught in ScanSource around the tree walk. ScanFile runs outside that try block and
        // passes no cancel flag.
        if (parser->Failure().kind == ClipReadFailure::kCancelled)
            throw WalkStopped{};
        // A damaged or foreign file is no clip; one the system refused may well be.
        const ClipReadFailure failure = parser->Failure();
        if (failure.kind == ClipReadFailure::kSystem)
            scan.readProblems.push_back({path, failure.error});
        return;
    }
    // Used for a single file; in a tree walk the read-only flag was already set from
    // AcceptClipName.
    if (wantStatus && status.IsReadOnly())
        entry.flags |= ClipEntry::kReadOnlyLock;
    scan.clips.push_back(std::move(entry));
}

void AddFoundFile(const std::string& root, const std::string& subPath, const std::string& name,
                  int isFolder, const TreeEntryRecord&, void* user)
{
    TreeWalk& walk = *static_cast<TreeWalk*>(user);
    if (walk.cancel && walk.cancel->load())
        throw WalkStopped{};
    if (isFolder)
        return;
    // Reports the files seen before this one, so the first call gets 0. Files with rejected names
    // are counted as well.
    if (walk.progress)
        walk.progress(walk.scan.filesSeen);
    // Joined without a separator, so root and subPath must bring their own slashes.
    const std::string folder = root + subPath;
    bool nameLock = false;
    bool readOnly = false;
    if (AcceptClipName(folder, name, nameLock, readOnly)) {
        ClipEntry entry;
        entry.name = name;
        entry.rootFolder = root;
        entry.subPath = subPath;
        entry.flags = (nameLock ? ClipEntry::kNameLock : 0) | (readOnly ? ClipEntry::kReadOnlyLock : 0);
        AddParsedClip(walk.scan, std::move(entry), folder + name, false, walk.cancel);
    }
    walk.scan.filesSeen += 1;
}

void AddReadProblem(const ReadProblem& problem, void* user)
{
    static_cast<TreeWalk*>(user)->scan.readProblems.push_back(problem);
}

void ScanFile(SourceScan& scan, const std::string& folder, const std::string& name)
{
    std::string path = folder;
    if (!path.empty() && path.back() != '/')
        path += '/';
    path += name;
    struct stat status {};
    // Leaves found false, which tells the caller that the file is missing, as opposed to present
    // but not a clip.
    if (stat(path.c_str(), &status) != 0)
        return;
    scan.found = true;
    ClipEntry entry;
    entry.name = name;
    entry.rootFolder = folder;
    entry.flags = HasNameLock(name) ? ClipEntry::kNameLock : 0;
    AddParsedClip(scan, std::move(entry), path, true);
}

} // namespace

SourceScan ScanSource(const std::string& root, const std::string& fileName,
                      const std::function<void(int32_t)>& progress,
                      const std::atomic<bool>* cancel)
{
    SourceScan scan;
    if (!fileName.empty()) {
        ScanFile(scan, root, fileName);
        return scan;
    }
    TreeWalk walk{scan, progress, cancel};
    try {
        // Set before the walk so that a cancelled scan still counts as found; a missing root
        // folder turns it back.
        scan.found = true;
        EnumerateTree(root, AddFoundFile, &walk, AddReadProblem);
    } catch (const MissingFolderError&) {
        scan.found = false;
    } catch (const WalkStopped&) {
        scan.cancelled = true;
    }
    return scan;
}

// Four letters, digits, "_" or "-" must be followed by four digits, as in FILE0001.AVI.
// FILE001.AVI fails, because its eighth character is the dot. Both flags are set even when the
// name is rejected.
bool AcceptClipName(const std::string& folder, const std::string& name, bool& nameLock,
                    bool& readOnly)
{
    const std::vector<std::string> characters = SplitCharacters(name);
    bool accepted = true;
    for (size_t i = 0; i < 4 && i < characters.size(); ++i)
        accepted = accepted && IsNameLead(characters[i]);
    if (characters.size() < 8) {
        accepted = false;
    } else {
        for (size_t i = 4; i < 8; ++i)
            accepted = accepted && IsAsciiDigit(characters[i]);
    }
    // An AVI clip's name must be exactly 12 characters, so nothing may stand between the eight
    // leading characters and the extension. Other clip names may be longer.
    if (characters.size() != 12 && IsAviClipName(name))
        accepted = false;
    nameLock = HasNameLock(name);
    readOnly = IsReadOnlyPath(folder + name);
    return accepted;
}
