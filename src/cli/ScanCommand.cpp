/*
 * Loads a folder or one clip and prints its groups and clips, as tab-separated tables or as one
 * JSON document. The two forms draw on different data: the tables come from TextLists, which takes
 * the place of the list views and collects rows as they are added, while the JSON is built from
 * the library's own groups, rows and clips after the load. The views and the clock have to be set
 * before LoadSourceLikeViewer runs, because a row is turned into text at the moment it is added.
 */
#include "cli/CliCommand.h"
#include "cli/CliText.h"
#include "cli/LibraryCommands.h"
#include "cli/SourceLoad.h"

#include "library/ClipLibrary.h"
#include "library/ListCells.h"
#include "parser/TextFormat.h"

#include <cstdio>

namespace {

// The two list views as text: each added row is kept as its cells.
class TextLists : public IGroupListView, public IClipListView {
public:
    const std::vector<std::vector<std::string>>& GroupRows() const { return groupRows_; }
    const std::vector<std::vector<std::string>>& ClipRows() const { return clipRows_; }

    // Printed text has no highlight, scrolling or check boxes, so these calls do nothing.
    // DeleteAllRows keeps the rows as well, which suits an object that serves a single load.
    void DeleteAllRows() override {}
    void SetRowHighlight(int, bool) override {}
    void EnsureRowVisible(int) override {}
    bool IsRowChecked(int) const override { return false; }
    bool AddGroupRow(int groupNumber, const std::string& resolution, uint64_t totalMs,
                     uint64_t totalBytes, int lockImage, int64_t startTime) override
    {
        const GroupCells cells = GroupRowCells(groupNumber, resolution, totalMs, totalBytes, startTime);
        groupRows_.emplace_back(cells.begin(), cells.end());
        // The lock text goes after the cells from GroupRowCells because "Lock" is the last heading
        // in PrintText. Headings and cells are matched by position alone, so a change to one needs
        // the same change to the other.
        groupRows_.back().push_back(LockText(lockImage));
        return true;
    }
    bool AddClipRow(int groupNumber, int indexInGroup, const std::string& folder,
                    const std::string& name, uint32_t lengthMs, uint64_t bytes, int lockImage,
                    int64_t startTime) override
    {
        const ClipCells cells =
            ClipRowCells(groupNumber, indexInGroup, folder, name, lengthMs, bytes, startTime);
        clipRows_.emplace_back(cells.begin(), cells.end());
        clipRows_.back().push_back(LockText(lockImage));
        return true;
    }

private:
    // The lock image as letters: G for the name lock, M for the read-only lock.
    static std::string LockText(int lockImage)
    {
        // The two locks are separate bits: both set give "GM", neither gives an empty cell.
        return std::string(lockImage & ClipEntry::kNameLock ? "G" : "") +
               (lockImage & ClipEntry::kReadOnlyLock ? "M" : "");
    }

    std::vector<std::vector<std::string>> groupRows_;
    std::vector<std::vector<std::string>> clipRows_;
};

void PrintTable(const std::vector<std::string>& header,
                const std::vector<std::vector<std::string>>& rows)
{
    // Names and folders come from the card: shown safe, they cannot add a column or a row.
    const auto print = [](const std::vector<std::string>& cells) {
        // The tab goes in front of each cell but the first, so a row does not end in a stray
        // separator.
        for (size_t i = 0; i < cells.size(); ++i)
            std::printf("%s%s", i ? "\t" : "", SafeText(cells[i]).c_str());
        std::printf("\n");
    };
    print(header);
    for (const auto& row : rows)
        print(row);
}

void PrintText(int filesSeen, const TextLists& lists)
{
    std::printf("%s", FormatC("files seen: %d\n\n", filesSeen).c_str());
    PrintTable({"Group", "Resolution", "Start Time", "Length", "File Size", "Lock"}, lists.GroupRows());
    std::printf("\n");
    PrintTable({"ID", "File Name", "Start Time", "End Time", "File Size", "Folder", "Lock"},
               lists.ClipRows());
}

// Unlike the tables, this gives plain numbers: times in seconds, lengths in milliseconds and sizes
// in bytes, with the lock state as its raw flag value.
void PrintJson(const CClipLibrary& library, int filesSeen)
{
    std::string out = FormatC("{\"filesSeen\": %d, \"groups\": [", filesSeen);
    for (size_t i = 0; i < library.Groups().size(); ++i) {
        const ClipGroup& g = library.Groups()[i];
        // A group's resolution and start time are those of its first clip. firstClip is an index
        // into Clips(), so a group is expected to hold at least one clip.
        const ClipInfo& first = library.Clips()[static_cast<size_t>(g.firstClip)].info;
        out += FormatC("%s{\"number\": %d, \"firstClip\": %d, \"clipCount\": %d, "
                       "\"totalDurationMs\": %llu, \"totalBytes\": %llu, \"lockFlags\": %d, "
                       "\"resolution\": ",
                       i ? ", " : "", g.number, g.firstClip, g.clipCount,
                       static_cast<unsigned long long>(g.totalDurationMs),
                       static_cast<unsigned long long>(g.totalBytes), g.lockFlags);
        out += JsonString(ResolutionName(first.width, first.height));
        // The clock offset is applied as the value is written, here and for the clips below, so
        // both lists are moved by the same amount.
        out += FormatC(", \"startTime\": %lld}",
                       static_cast<long long>(library.Clock().Apply(first.startTime)));
    }
    out += "], \"clips\": [";
    for (size_t i = 0; i < library.Rows().size(); ++i) {
        // Rows() sets the order of the output. A row supplies the group and the position within
        // it, and its clip index leads to the entry that holds everything else.
        const ClipRow& r = library.Rows()[i];
        const ClipEntry& c = library.Clips()[static_cast<size_t>(r.clip)];
        out += FormatC("%s{\"group\": %d, \"indexInGroup\": %d, \"name\": ", i ? ", " : "",
                       r.group, r.indexInGroup);
        out += JsonString(c.name) + ", \"folder\": " + JsonString(c.FolderText()) +
               ", \"subPath\": " + JsonString(c.subPath);
        out += FormatC(", \"startTime\": %lld, \"durationMs\": %u, \"fileSize\": %llu, "
                       "\"flags\": %d, \"width\": %u, \"height\": %u}",
                       static_cast<long long>(library.Clock().Apply(c.info.startTime)),
                       c.info.durationMs,
                       static_cast<unsigned long long>(c.info.fileSize), c.flags,
                       static_cast<unsigned>(c.info.width), static_cast<unsigned>(c.info.height));
    }
    out += "]}\n";
    std::fputs(out.c_str(), stdout);
}

int Usage()
{
    std::fprintf(stderr, "usage: velmor-clips scan [--json] PATH\n");
    return kExitUsage;
}

} // namespace

int RunScanCommand(const std::vector<std::string>& args, const ClockOffset& clock)
{
    bool json = false;
    std::string path;
    if (!ParseJsonAndPath(args, json, path))
        return Usage();

    TextLists lists;
    CClipLibrary library;
    // One object serves as both the group list and the clip list, hence the same pointer twice. It
    // is declared before the library, so it is destroyed after it and the pointers stay valid for
    // the library's whole life.
    library.Attach(&lists, &lists, nullptr, nullptr, nullptr);
    library.SetClock(clock);
    int filesSeen = 0;
    // The reason for a failure has been printed by the loader, so the status is just passed on and
    // neither form is started.
    if (const int exit = LoadSourceLikeViewer(path, library, filesSeen); exit != kExitOk)
        return exit;
    if (json)
        PrintJson(library, filesSeen);
    else
        PrintText(filesSeen, lists);
    return kExitOk;
}
