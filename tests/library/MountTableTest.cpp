/*
 * Checks how the text of a Linux mount table becomes a list of volumes to choose from.
 * MakeDriveList gets the table as a string and takes labels and removable flags from the callbacks
 * of a VolumeLookup, so those tests need no real disks. Further tests take single steps apart:
 * decoding escapes, parsing a line, judging a mount, and reading labels and flags from device
 * folders built in a temporary directory.
 */
#include "library/MountTable.h"

#include "support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <set>

namespace fs = std::filesystem;

namespace {

// A desktop with a system disk, a snap, a network share, pseudo file systems and two cards: a
// FAT card whose mount point holds an escaped blank and an exFAT card through FUSE.
std::string MachineMountInfo(int fatCardId, int exfatCardId)
{
    // The doubled backslash puts the four characters \040 into the table, to be decoded to a
    // blank. The exFAT line has device number 0:55, like a pseudo file system, yet is expected in
    // the list.
    return "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
           "23 22 0:21 / /proc rw,nosuid shared:12 - proc proc rw\n"
           "24 22 8:2 / /boot rw,relatime shared:30 - ext4 /dev/sda2 rw\n"
           "25 24 8:3 / /boot/efi rw,relatime shared:31 - vfat /dev/sda3 rw\n"
           "26 22 0:6 / /dev rw,nosuid shared:2 - devtmpfs udev rw\n"
           "27 22 0:25 / /run rw,nosuid shared:5 - tmpfs tmpfs rw\n"
           "28 22 8:4 / /var rw,relatime shared:32 - ext4 /dev/sda4 rw\n"
           "29 22 8:6 / /usr rw,relatime shared:33 - ext4 /dev/sda6 rw\n"
           "30 22 7:0 / /snap/core22/1033 ro,nodev shared:40 - squashfs /dev/loop0 ro\n"
           "31 22 7:1 / /snap/firefox/2987 ro,nodev shared:41 - squashfs /dev/loop1 ro\n"
           "32 22 0:30 / /sys/fs/cgroup rw shared:9 - cgroup2 cgroup2 rw\n"
           "33 22 0:45 / /mnt/share rw,relatime shared:50 - nfs4 nas:/export/video rw\n"
           "34 22 0:46 / /mnt/remote rw shared:51 - fuse.sshfs u@nas:/ rw\n"
           "35 22 0:47 / /mnt/scratch rw shared:52 - tmpfs tmpfs rw\n"
           "36 22 8:5 / /home rw,relatime shared:34 - ext4 /dev/sda5 rw\n" +
           std::to_string(fatCardId) +
           " 22 8:17 / /media/u/NO\\040NAME rw,nosuid,nodev shared:60 - vfat /dev/sdb1 rw\n" +
           std::to_string(exfatCardId) +
           " 22 0:55 / /media/u/3031-6263 rw,nosuid,nodev shared:61 - fuseblk /dev/sdc1 rw\n";
}

// Only the FAT card has a label; with an empty one an entry shows its bare mount point. The set
// holds device paths.
VolumeLookup CardLookup(std::set<std::string> removable)
{
    VolumeLookup lookup;
    lookup.label = [](const MountEntry& mount) {
        return mount.source == "/dev/sdb1" ? std::string("NO NAME") : std::string();
    };
    // Captured by value because the callback is called after the parameter is gone.
    lookup.removable = [removable](const MountEntry& mount) { return removable.contains(mount.source); };
    return lookup;
}

std::vector<std::string> Texts(const DriveList& list)
{
    std::vector<std::string> texts;
    for (const auto& entry : list.entries)
        texts.push_back(entry.text);
    return texts;
}

} // namespace

TEST(MountTable, ListsBlockVolumesWithLabelsInSortedOrder)
{
    // Of the 17 mounts in the table three remain. /home sorts before /media, and the digit 3 sorts
    // before N, so the unlabelled card comes second.
    const DriveList list = MakeDriveList(MachineMountInfo(60, 61), CardLookup({"/dev/sdb1", "/dev/sdc1"}));
    EXPECT_EQ(Texts(list), (std::vector<std::string>{
                               "/home",
                               "/media/u/3031-6263",
                               "/media/u/NO NAME    [NO NAME]",
                           }));
    ASSERT_EQ(list.entries.size(), 3u);
    EXPECT_EQ(list.entries[2].mountPoint, "/media/u/NO NAME");
    EXPECT_EQ(list.entries[1].mountPoint, "/media/u/3031-6263");
}

TEST(MountTable, PreselectsTheMostRecentlyMountedRemovableVolumeElseTheLast)
{
    struct Case {
        int fatId;
        int exfatId;
        std::set<std::string> removable;
        int selected;
    };
    // Indexes follow the sorted texts: 0 is /home, 1 the exFAT card, 2 the FAT card. The FAT line
    // stands first in the table throughout, so the second case shows that the higher mount id
    // decides.
    const Case cases[] = {
        {60, 61, {"/dev/sdb1", "/dev/sdc1"}, 1},  // the exFAT card came last
        {62, 61, {"/dev/sdb1", "/dev/sdc1"}, 2},  // the FAT card came last
        {60, 61, {"/dev/sdb1"}, 2},               // only one removable volume
        {60, 61, {"/dev/sda5"}, 0},               // a removable disk holds /home
        {60, 61, {}, 2},                          // nothing removable: the last entry
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fatId);
        EXPECT_EQ(MakeDriveList(MachineMountInfo(c.fatId, c.exfatId), CardLookup(c.removable)).selected,
                  c.selected);
    }
}

TEST(MountTable, EmptyOrUnusableTablesGiveNoSelection)
{
    EXPECT_EQ(MakeDriveList("", {}).selected, -1);
    // The first two lines have too few fields for a mount, and the third is a well-formed mount at
    // /, which is not listed.
    const DriveList list = MakeDriveList("garbage\n1 2\n40 1 0:1 / / rw - ext4 /dev/sda1 rw\n", {});
    EXPECT_TRUE(list.entries.empty());
    EXPECT_EQ(list.selected, -1);
}

TEST(MountTable, ALaterMountHidesTheVolumeBelowIt)
{
    // Mount 37 covers the card at the same path with a tmpfs, which is not listed itself, so
    // neither shows. At /mnt/a, mount 39 covers 38 and the path appears once.
    const std::string table = "36 22 8:17 / /media/u/CARD rw - vfat /dev/sdb1 rw\n"
                              "37 36 0:50 / /media/u/CARD rw - tmpfs tmpfs rw\n"
                              "38 22 8:33 / /mnt/a rw - vfat /dev/sdc1 rw\n"
                              "39 38 8:49 / /mnt/a rw - exfat /dev/sdd1 rw\n";
    const DriveList list = MakeDriveList(table, {});
    ASSERT_EQ(Texts(list), std::vector<std::string>{"/mnt/a"});
    EXPECT_EQ(list.selected, 0);
}

TEST(MountTable, DecodesEscapes)
{
    EXPECT_EQ(DecodeOctalEscapes("NO\\040NAME"), "NO NAME");
    EXPECT_EQ(DecodeOctalEscapes("a\\011b\\012c\\134d"), "a\tb\nc\\d");
    // An octal escape needs three digits from 0 to 7. Two digits at the end of the text, or the 8
    // in \389, leave the text unchanged.
    EXPECT_EQ(DecodeOctalEscapes("end\\04"), "end\\04");
    EXPECT_EQ(DecodeOctalEscapes("\\389"), "\\389");
    EXPECT_EQ(DecodeHexEscapes("NO\\x20NAME"), "NO NAME");
    EXPECT_EQ(DecodeHexEscapes("a\\x2fb\\x2Fc"), "a/b/c");
    EXPECT_EQ(DecodeHexEscapes("\\xg0\\x2"), "\\xg0\\x2");

    // Two optional fields stand before the lone dash here, so the type and source have to be found
    // from the dash, not from a fixed column.
    const auto entries = ParseMountInfo("31 22 8:17 /sub\\040dir /media/u/NO\\040NAME rw shared:1 master:2 - vfat /dev/sdb1 rw\n");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].id, 31);
    EXPECT_EQ(entries[0].root, "/sub dir");
    EXPECT_EQ(entries[0].mountPoint, "/media/u/NO NAME");
    EXPECT_EQ(entries[0].fsType, "vfat");
    EXPECT_EQ(entries[0].source, "/dev/sdb1");
}

TEST(MountTable, UserVolumes)
{
    struct Case {
        const char* mountPoint;
        const char* fsType;
        const char* source;
        bool listed;
    };
    // No single field is enough: /media/u/img is refused with its squashfs on a loop device,
    // /mnt/fuse although its source starts with /dev/, and /boot/efi although it is vfat on a
    // partition.
    const Case cases[] = {
        {"/media/u/CARD", "vfat", "/dev/sdb1", true},
        {"/media/u/CARD", "fuseblk", "/dev/sdb1", true},
        {"/run/media/u/CARD", "exfat", "/dev/sdb1", true},
        {"/mnt/data", "ext4", "/dev/mapper/vg-data", true},
        {"/home", "btrfs", "/dev/nvme0n1p3", true},
        {"/", "ext4", "/dev/sda1", false},
        {"/boot/efi", "vfat", "/dev/sda1", false},
        {"/usr/local", "ext4", "/dev/sda2", false},
        {"/var/lib/docker", "ext4", "/dev/sda2", false},
        {"/etc/hosts", "ext4", "/dev/vda", false},
        {"/run/user/1000/doc", "fuse.portal", "portal", false},
        {"/snap/core/1", "squashfs", "/dev/loop3", false},
        {"/media/u/img", "squashfs", "/dev/loop4", false},
        {"/mnt/share", "cifs", "//nas/share", false},
        {"/mnt/fuse", "fuse", "/dev/fuse", false},
        {"/mnt/ram", "tmpfs", "tmpfs", false},
        {"/media/username", "ext4", "/dev/sda7", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mountPoint + std::string(" ") + c.fsType);
        MountEntry entry;
        entry.mountPoint = c.mountPoint;
        entry.fsType = c.fsType;
        entry.source = c.source;
        EXPECT_EQ(IsUserVolume(entry), c.listed);
    }
}

TEST(MountTable, LabelsAndRemovableFlagsFromDeviceFolders)
{
    const fixture::TempDir root;
    const fs::path byLabel = root / "dev/disk/by-label";
    fs::create_directories(byLabel);
    // The target is relative to the link's folder, so it means dev/sdb1 under the temporary root.
    // That file is never created, hence weakly_canonical in the checks below.
    fs::create_symlink("../../sdb1", byLabel / "NO\\x20NAME");
    fs::create_symlink("../../sdc1", byLabel / "CAM");
    std::ofstream(byLabel / "not-a-link") << "x";

    const auto labels = ReadVolumeLabels(byLabel);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels.at(fs::weakly_canonical(root / "dev/sdb1").string()), "NO NAME");
    EXPECT_EQ(labels.at(fs::weakly_canonical(root / "dev/sdc1").string()), "CAM");
    EXPECT_TRUE(ReadVolumeLabels(root / "missing").empty());

    // /sys/class/block links to the devices; a partition's flag is its disk's.
    const fs::path sys = root / "sys";
    fs::create_directories(sys / "class/block");
    for (const auto& [disk, removable] : {std::pair{"sda", "0"}, std::pair{"sdb", "1"}}) {
        // The removable file exists only in the disk's folder, with the partition's folder inside
        // it. For sdb1 the lookup has to follow the class link and take the 1 from the parent
        // folder.
        const fs::path diskFolder = sys / "devices/pci/block" / disk;
        fs::create_directories(diskFolder / (std::string(disk) + "1"));
        std::ofstream(diskFolder / "removable") << removable << "\n";
        std::ofstream(diskFolder / (std::string(disk) + "1") / "partition") << "1\n";
        fs::create_symlink("../../devices/pci/block/" + std::string(disk), sys / "class/block" / disk);
        fs::create_symlink("../../devices/pci/block/" + std::string(disk) + "/" + disk + "1",
                           sys / "class/block" / (std::string(disk) + "1"));
    }
    EXPECT_TRUE(IsRemovableDevice("/dev/sdb1", sys / "class/block"));
    EXPECT_TRUE(IsRemovableDevice("/dev/sdb", sys / "class/block"));
    EXPECT_FALSE(IsRemovableDevice("/dev/sda1", sys / "class/block"));
    EXPECT_FALSE(IsRemovableDevice("/dev/sdz1", sys / "class/block"));
    // No folder was made for this card, so the answer comes from the device name; sdz1, equally
    // absent, is not removable.
    EXPECT_TRUE(IsRemovableDevice("/dev/mmcblk0p1", sys / "class/block"));
}
