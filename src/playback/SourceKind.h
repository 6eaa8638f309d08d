#pragma once

// What a source of clips is: a drive (a memory card's mount point), a folder tree, or one clip
// file. The one encoding of the idea from the command line through the window to the playback
// logic; the media source dialog numbers its radio buttons its own way and is converted where
// the window runs it.
enum class SourceKind { Disk, Folder, File };
