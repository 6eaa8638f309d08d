/*
 * Turns the text of the kernel's mount table into a list of drives to choose from. The text is
 * split into entries, each is tested by source, type and mount point, and those that pass are
 * keyed by mount point so that later lines replace earlier ones. Labels and removability come in
 * through two callbacks, which keeps MakeDriveList itself free of file access. ReadDriveList
 * supplies the real table and the callbacks that read the device folders. Labels are matched by
 * device path, so both the stored keys and the looked-up source must go through Canonical.
 */
#include "library/MountTable.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>
#include <tuple>

namespace fs = std::filesystem;

namespace {

// The returned views point into line, so they are valid only as long as its characters are. A run
// of several spaces gives no empty fields.
std::vector<std::string_view> SplitFields(std::string_view line)
{
    std::vector<std::string_view> fields;
    size_t at = 0;
    while (at < line.size()) {
        const size_t start = line.find_first_not_of(' ', at);
        if (start == std::string_view::npos)
            break;
        const size_t end = std::min(line.find(' ', start), line.size());
        fields.push_back(line.substr(start, end - start));
        at = end;
    }
    return fields;
}

bool IsOctal(char c)
{
    return c >= '0' && c <= '7';
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The test for '/' after the prefix keeps "/media2" from counting as below "/media". folder must
// come without a trailing slash.
bool IsAtOrBelow(std::string_view path, std::string_view folder)
{
    return path == folder ||
           (path.size() > folder.size() && path.starts_with(folder) && path[folder.size()] == '/');
}

bool IsSystemMount(std::string_view mountPoint)
{
    if (mountPoint == "/")
        return true;
    // Must come before the list: "/run" is in it and would otherwise claim the volumes under
    // /run/media too.
    if (IsAtOrBelow(mountPoint, "/run/media"))
        return false;
    static constexpr std::array<std::string_view, 11> systemFolders = {
        "/boot", "/efi", "/usr", "/var", "/etc", "/proc", "/sys", "/dev", "/run", "/snap", "/tmp"};
    return std::any_of(systemFolders.begin(), systemFolders.end(),
                       [&](std::string_view folder) { return IsAtOrBelow(mountPoint, folder); });
}

bool IsExcludedType(std::string_view fsType)
{
    // Network and pseudo file systems that may still name a /dev path as their source, and the
    // read-only images that snaps and live systems mount from loop devices.
    static const std::set<std::string_view> excluded = {
        "squashfs", "overlay", "tmpfs", "devtmpfs", "ramfs", "proc", "sysfs", "devpts",
        "cgroup", "cgroup2", "nfs", "nfs4", "cifs", "smb3", "smbfs", "sshfs", "9p", "ceph",
        "glusterfs", "afs", "davfs", "fuse", "autofs"};
    if (fsType == "fuseblk")
        return false;
    // The prefix catches subtypes such as "fuse.sshfs"; its dot keeps it from matching "fuseblk".
    return excluded.contains(fsType) || fsType.starts_with("fuse.");
}

// Resolves links in the part of the path that exists and keeps the rest. If that fails, the path
// is only tidied as text, so callers still get something to use as a key.
std::string Canonical(const std::string& path)
{
    std::error_code ec;
    const fs::path resolved = fs::weakly_canonical(path, ec);
    return ec ? fs::path(path).lexically_normal().string() : resolved.string();
}

// Empty when the file cannot be opened, so a comparison with an expected value simply fails.
std::string ReadFirstLine(const fs::path& path)
{
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

} // namespace

std::string DecodeOctalEscapes(std::string_view text)
{
    std::string decoded;
    for (size_t i = 0; i < text.size(); ++i) {
        // Needs all three digits inside the text; a backslash without them is copied as it is.
        // "\040" gives 0 * 64 + 4 * 8 + 0 = 32, a space.
        if (text[i] == '\\' && i + 3 < text.size() && IsOctal(text[i + 1]) &&
            IsOctal(text[i + 2]) && IsOctal(text[i + 3])) {
            decoded += static_cast<char>((text[i + 1] - '0') * 64 + (text[i + 2] - '0') * 8 +
                                         (text[i + 3] - '0'));
            i += 3;
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

std::string DecodeHexEscapes(std::string_view text)
{
    std::string decoded;
    for (size_t i = 0; i < text.size(); ++i) {
        // Works like the octal form with two hex digits after the x: "\x20" gives 2 * 16 + 0 = 32.
        if (text[i] == '\\' && i + 3 < text.size() && text[i + 1] == 'x' &&
            HexValue(text[i + 2]) >= 0 && HexValue(text[i + 3]) >= 0) {
            decoded += static_cast<char>(HexValue(text[i + 2]) * 16 + HexValue(text[i + 3]));
            i += 3;
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

std::vector<MountEntry> ParseMountInfo(std::string_view text)
{
    std::vector<MountEntry> entries;
    std::istringstream lines{std::string(text)};
    for (std::string line; std::getline(lines, line);) {
        const auto fields = SplitFields(line);
        const auto separator = std::find(fields.begin(), fields.end(), "-");
        // Six fixed fields come first, then a varying number of optional ones, then "-", the type
        // and the source. The position test guards fields[3] and fields[4], the last test guards
        // separator[1] and separator[2]. A line without "-" has a distance of 0 to the end and is
        // skipped.
        if (fields.size() < 6 || separator - fields.begin() < 6 || fields.end() - separator < 3)
            continue;
        MountEntry entry;
        const auto idText = fields[0];
        if (std::from_chars(idText.data(), idText.data() + idText.size(), entry.id).ec != std::errc())
            continue;
        // Decoding waits until the line is split: a space in a folder name is still escaped during
        // the split and cannot break the field in two.
        entry.root = DecodeOctalEscapes(fields[3]);
        entry.mountPoint = DecodeOctalEscapes(fields[4]);
        entry.fsType = DecodeOctalEscapes(separator[1]);
        entry.source = DecodeOctalEscapes(separator[2]);
        entries.push_back(std::move(entry));
    }
    return entries;
}

bool IsUserVolume(const MountEntry& entry)
{
    return entry.source.starts_with("/dev/") && entry.source != "/dev/fuse" &&
           !IsExcludedType(entry.fsType) && !IsSystemMount(entry.mountPoint);
}

std::string DriveEntryText(const std::string& mountPoint, const std::string& label)
{
    return label.empty() ? mountPoint : mountPoint + "    [" + label + "]";
}

DriveList MakeDriveList(std::string_view mountInfo, const VolumeLookup& lookup)
{
    // The last mount of a mount point hides the ones below it.
    std::map<std::string, MountEntry> byMountPoint;
    for (auto& entry : ParseMountInfo(mountInfo)) {
        // A mount that is no user volume still removes an earlier one at the same folder, because
        // it covers it; the drive would otherwise be offered although its files cannot be reached
        // there.
        if (IsUserVolume(entry))
            byMountPoint[entry.mountPoint] = std::move(entry);
        else
            byMountPoint.erase(entry.mountPoint);
    }

    // Carries the mount id and the removable flag through the sort, as the preselected index can
    // only be known in the sorted order.
    struct Candidate {
        DriveEntry entry;
        int mountId;
        bool removable;
    };
    std::vector<Candidate> candidates;
    for (const auto& [mountPoint, mount] : byMountPoint) {
        // A lookup without a callback means no label here and not removable below.
        const std::string label = lookup.label ? lookup.label(mount) : std::string();
        candidates.push_back({{DriveEntryText(mountPoint, label), mountPoint}, mount.id,
                              lookup.removable && lookup.removable(mount)});
    }
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        return std::tie(a.entry.text, a.entry.mountPoint) < std::tie(b.entry.text, b.entry.mountPoint);
    });

    DriveList list;
    int newestRemovable = -1;
    for (const auto& candidate : candidates) {
        // list.entries grows in step with candidates, so its size before the push is the index of
        // the current candidate in both.
        if (candidate.removable &&
            (newestRemovable < 0 || candidate.mountId > candidates[newestRemovable].mountId))
            newestRemovable = static_cast<int>(list.entries.size());
        list.entries.push_back(candidate.entry);
    }
    // With no entries this gives 0 - 1 = -1, the value for no selection.
    list.selected = newestRemovable >= 0 ? newestRemovable : static_cast<int>(list.entries.size()) - 1;
    return list;
}

std::map<std::string, std::string> ReadVolumeLabels(const fs::path& byLabel)
{
    std::map<std::string, std::string> labels;
    std::error_code ec;
    // With the error code, a folder that does not exist gives an empty loop and so an empty map.
    for (const auto& link : fs::directory_iterator(byLabel, ec)) {
        std::error_code linkError;
        const fs::path target = fs::read_symlink(link.path(), linkError);
        if (linkError)
            continue;
        // A relative target counts from the link's folder, not from the working directory:
        // "../../sdb1" in /dev/disk/by-label becomes /dev/sdb1.
        const fs::path device = target.is_absolute() ? target : byLabel / target;
        labels[Canonical(device.lexically_normal().string())] =
            DecodeHexEscapes(link.path().filename().string());
    }
    return labels;
}

bool IsRemovableDevice(const std::string& device, const fs::path& sysClassBlock)
{
    // Links are resolved first because the class folder lists devices by their kernel names.
    const std::string name = fs::path(Canonical(device)).filename().string();
    if (name.empty())
        return false;
    if (name.starts_with("mmcblk"))
        return true;
    std::error_code ec;
    // Following the class link leads into the device tree, where a partition's folder lies inside
    // its disk's. Without this step parent_path() below would give the class folder instead of the
    // disk.
    fs::path node = fs::canonical(sysClassBlock / name, ec);
    if (ec)
        return false;
    if (fs::exists(node / "partition", ec))
        node = node.parent_path();
    return ReadFirstLine(node / "removable") == "1";
}

VolumeLookup SystemVolumeLookup()
{
    // The labels are read once, here. Copies of the callback share this one map, and a volume
    // labelled later shows only in a new lookup.
    auto labels = std::make_shared<std::map<std::string, std::string>>(
        ReadVolumeLabels("/dev/disk/by-label"));
    VolumeLookup lookup;
    lookup.label = [labels](const MountEntry& mount) {
        const auto found = labels->find(Canonical(mount.source));
        return found == labels->end() ? std::string() : found->second;
    };
    lookup.removable = [](const MountEntry& mount) {
        return IsAtOrBelow(mount.mountPoint, "/media") || IsAtOrBelow(mount.mountPoint, "/run/media") ||
               IsRemovableDevice(mount.source, "/sys/class/block");
    };
    return lookup;
}

DriveList ReadDriveList()
{
    std::ifstream in("/proc/self/mountinfo");
    // Read to the end through iterators, since files under /proc report no useful size. If the
    // file cannot be opened, the text and therefore the list are empty.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return MakeDriveList(text, SystemVolumeLookup());
}
