#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// The drives the media source dialog offers: the mounted volumes of block devices, read from the
// kernel's mount table, with their labels.

// One line of /proc/self/mountinfo, its escapes decoded.
struct MountEntry {
    int id = 0;              // mount id: a later mount has a higher id
    std::string root;        // the mounted subtree of the file system
    std::string mountPoint;
    std::string fsType;
    std::string source;      // the device ("/dev/sdb1") or what the file system names instead
};

// The entries of a mountinfo text in their order; malformed lines are skipped.
std::vector<MountEntry> ParseMountInfo(std::string_view text);

// "\040"-style octal escapes of the mount table decoded ("NO\040NAME" gives "NO NAME").
std::string DecodeOctalEscapes(std::string_view text);
// "\x20"-style hex escapes of udev's link names decoded ("NO\x20NAME" gives "NO NAME").
std::string DecodeHexEscapes(std::string_view text);

// Whether the entry is a volume a user picks clips from: a block device's file system (FUSE
// block volumes such as exFAT and NTFS included), not "/", not a system mount (/boot, /usr,
// /var ...), not a network, pseudo or squashfs file system.
bool IsUserVolume(const MountEntry& entry);

// The text of a drive entry: "<mount point>    [<label>]", or the mount point alone when the
// label is empty.
std::string DriveEntryText(const std::string& mountPoint, const std::string& label);

struct DriveEntry {
    std::string text;        // as the list shows it
    std::string mountPoint;  // what the dialog hands on; never parsed back out of the text
};

struct DriveList {
    std::vector<DriveEntry> entries;  // sorted by text
    int selected = -1;                // the entry to preselect; -1 when there is none
};

// What the drive list asks about a volume beyond the mount table.
struct VolumeLookup {
    std::function<std::string(const MountEntry&)> label;  // empty when it has none
    std::function<bool(const MountEntry&)> removable;
};

// The drive list of a mountinfo text: the user volumes (the last mount of a mount point wins)
// sorted by their text; the most recently mounted removable volume is preselected, else the
// last entry.
DriveList MakeDriveList(std::string_view mountInfo, const VolumeLookup& lookup);

// Labels of a /dev/disk/by-label style folder: the device each link points to (resolved as a
// path, symbolic links followed where they exist) mapped to its decoded label.
std::map<std::string, std::string> ReadVolumeLabels(const std::filesystem::path& byLabel);

// Whether the disk of a block device is removable, from a /sys/class/block style folder: the
// disk's "removable" flag (a partition asks its disk), or an SD card (mmcblk), whose flag reads 0.
bool IsRemovableDevice(const std::string& device, const std::filesystem::path& sysClassBlock);

// The lookups of this machine: /dev/disk/by-label and /sys/class/block; a volume mounted by the
// desktop's automounter (under /media or /run/media) counts as removable as well.
VolumeLookup SystemVolumeLookup();

// The drive list of this machine, from /proc/self/mountinfo.
DriveList ReadDriveList();
