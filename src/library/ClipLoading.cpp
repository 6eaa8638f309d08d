#include "library/ClipLibrary.h"

#include "library/ClipParserChoice.h"
#include "library/Utf8Text.h"

#include <algorithm>
#include <sys/stat.h>

namespace {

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

} // namespace

int CClipLibrary::LoadSource(const std::string& root, const std::string& fileName)
{
    Clear();
    readProblems_.clear();
    if (gsensorCurve_)
        gsensorCurve_->RepaintNow();
    try {
        if (!fileName.empty()) {
            AddClipFile(root, fileName);
        } else {
            filesSeen_ = 0;
            EnumerateTree(root, AddFoundFile, this, AddReadProblem);
        }
    } catch (const MissingFolderError&) {
        return 0;
    }
    if (!clips_.empty()) {
        SortClips();
        Regroup();
    }
    return 1;
}

void CClipLibrary::AddFoundFile(const std::string& root, const std::string& subPath,
                                const std::string& name, int isFolder, const TreeEntryRecord&,
                                void* user)
{
    if (isFolder)
        return;
    CClipLibrary& library = *static_cast<CClipLibrary*>(user);
    const std::string folder = root + subPath;
    bool nameLock = false;
    bool readOnly = false;
    if (AcceptClipName(folder, name, nameLock, readOnly)) {
        ClipEntry entry;
        entry.name = name;
        entry.rootFolder = root;
        entry.subPath = subPath;
        entry.flags = (nameLock ? ClipEntry::kNameLock : 0) | (readOnly ? ClipEntry::kReadOnlyLock : 0);
        library.AddParsedClip(std::move(entry), folder + name, false);
    }
    if (library.progressView_) {
        library.progressView_->SetBusyNumber(library.filesSeen_);
        library.progressView_->RepaintNow();
    }
    library.filesSeen_ += 1;
}

void CClipLibrary::AddReadProblem(const ReadProblem& problem, void* user)
{
    static_cast<CClipLibrary*>(user)->readProblems_.push_back(problem);
}

void CClipLibrary::AddClipFile(const std::string& folder, const std::string& name)
{
    std::string path = folder;
    if (!path.empty() && path.back() != '/')
        path += '/';
    path += name;
    struct stat status {};
    if (stat(path.c_str(), &status) != 0)
        throw MissingFolderError(path);
    ClipEntry entry;
    entry.name = name;
    entry.rootFolder = folder;
    entry.flags = HasNameLock(name) ? ClipEntry::kNameLock : 0;
    AddParsedClip(std::move(entry), path, true);
}

bool CClipLibrary::AcceptClipName(const std::string& folder, const std::string& name,
                                  bool& nameLock, bool& readOnly)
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
    if (characters.size() != 12 && IsAviClipName(name))
        accepted = false;
    nameLock = HasNameLock(name);
    readOnly = IsReadOnlyPath(folder + name);
    return accepted;
}

void CClipLibrary::AddParsedClip(ClipEntry entry, const std::string& path, bool wantStatus)
{
    const std::unique_ptr<CQorVideoParser> parser = MakeClipParser(entry.name);
    FileStatus status;
    parser->SetClipInfo(&entry.info);
    if (wantStatus)
        parser->SetFileStatus(&status);
    if (parser->Parse(path) != 0) {
        // A damaged or foreign file is no clip; one the system refused may well be.
        const ClipReadFailure failure = parser->Failure();
        if (failure.kind == ClipReadFailure::kSystem)
            readProblems_.push_back({path, failure.error});
        return;
    }
    if (wantStatus && status.IsReadOnly())
        entry.flags |= ClipEntry::kReadOnlyLock;
    clips_.push_back(std::move(entry));
}

// By start time; equal times by full path, so that the order does not depend on the order of
// the directory listing and a front file comes before its rear file.
void CClipLibrary::SortClips()
{
    struct Key {
        int64_t startTime;
        std::string path;
        size_t index;
    };
    std::vector<Key> keys;
    keys.reserve(clips_.size());
    for (size_t i = 0; i < clips_.size(); ++i)
        keys.push_back({clips_[i].info.startTime, ClipPath(static_cast<int>(i)), i});
    std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        return a.startTime != b.startTime ? a.startTime < b.startTime : a.path < b.path;
    });
    std::vector<ClipEntry> sorted;
    sorted.reserve(clips_.size());
    for (const Key& key : keys)
        sorted.push_back(std::move(clips_[key.index]));
    clips_ = std::move(sorted);
}
