/*
 * Tests reading and writing INI keys by path on a real file system. Reads never fail but hand back
 * the caller's default, while writes report failure and must then leave everything as it was.
 * EntryCount() gives the number of entries in the test folder, which shows up a temporary file
 * left by a write.
 */
#include "settings/IniFile.h"

#include "support/SettingsFolder.h"

#include <sys/stat.h>

namespace fs = std::filesystem;

using IniFile = SettingsFolder;

TEST_F(IniFile, MissingFileGivesDefaultsAndAWriteCreatesIt)
{
    EXPECT_EQ(ReadIniString(Ini(), "UI", "LANGID", "ENG"), "ENG");
    EXPECT_EQ(ReadIniInt(Ini(), "UI", "MAP_ENABLE", 1), 1);
    ASSERT_TRUE(WriteIniString(Ini(), "UI", "MAP", "1"));
    EXPECT_EQ(Read(Ini()), "[UI]\nMAP=1\n");
    EXPECT_EQ(ReadIniInt(Ini(), "ui", "map", 0), 1);
}

// Several keys go in one write, all or none.
TEST_F(IniFile, SeveralKeysAreWrittenTogetherOrNotAtAll)
{
    Write(Ini(), "[UI]\nMAP=1\n[RECENT]\n1=old\n");
    ASSERT_TRUE(WriteIniStrings(Ini(), "RECENT", {{"1", "folder:/a"}, {"2", "clip:/b"}}));
    EXPECT_EQ(Read(Ini()), "[UI]\nMAP=1\n[RECENT]\n1=folder:/a\n2=clip:/b\n");
    // The first pair is valid on its own, but the line break in the second makes the whole call
    // fail, so "folder:/c" must not reach the file either.
    EXPECT_FALSE(WriteIniStrings(Ini(), "RECENT", {{"1", "folder:/c"}, {"2", "line\nbreak"}}));
    EXPECT_EQ(Read(Ini()), "[UI]\nMAP=1\n[RECENT]\n1=folder:/a\n2=clip:/b\n");
    EXPECT_EQ(EntryCount(), 1u) << "a temporary file stayed behind";
}

// An empty value counts as no value and gives the default, while text without digits counts as a
// number and gives 0.
TEST_F(IniFile, IntegerReadsGiveZeroForTextAndTheDefaultForAnEmptyValue)
{
    Write(Ini(), "[UI]\nMAP_ENABLE=off\nGSNR_ENABLE=\nMAP= 7 \n");
    EXPECT_EQ(ReadIniInt(Ini(), "UI", "MAP_ENABLE", 1), 0);
    EXPECT_EQ(ReadIniInt(Ini(), "UI", "GSNR_ENABLE", 1), 1);
    EXPECT_EQ(ReadIniInt(Ini(), "UI", "MAP", 0), 7);
}

// The file has CR LF endings, lower-case names and a mode of its own, and all of them must outlast
// the write.
TEST_F(IniFile, HandEditedFileSurvivesAWriteApartFromTheWrittenKey)
{
    const std::string before = "; Settings of the viewer\r\n"
                               "\r\n"
                               "[ui]\r\n"
                               "LangId = ENG\r\n"
                               "  map=0   ; not a comment here\r\n"
                               "\r\n"
                               "[winpos]\r\n"
                               "left=5\r\n";
    Write(Ini(), before);
    ::chmod(Ini().c_str(), 0640);
    ASSERT_TRUE(WriteIniString(Ini(), "UI", "MAP", "1"));
    std::string after = before;
    const std::string line = "  map=0   ; not a comment here";
    // A semicolon after a value does not start a comment, so the old value runs to the end of the
    // line and is replaced with it. The indentation and the key's spelling stay.
    after.replace(after.find(line), line.size(), "  map=1");
    EXPECT_EQ(Read(Ini()), after);
    EXPECT_EQ(fs::status(Ini()).permissions(), fs::perms(0640));
    EXPECT_EQ(EntryCount(), 1u);
}

TEST_F(IniFile, ReadOnlyFileIsNeitherWrittenNorReplaced)
{
    // Root may write anything; the write must still refuse a file without write permission.
    Write(Ini(), "[UI]\nMAP=0\n");
    ::chmod(Ini().c_str(), 0444);
    // The mode has to be checked explicitly: neither root's rights nor a rename over the file
    // would be stopped by 0444.
    EXPECT_FALSE(WriteIniString(Ini(), "UI", "MAP", "1"));
    EXPECT_EQ(Read(Ini()), "[UI]\nMAP=0\n");
    EXPECT_EQ(ReadIniInt(Ini(), "UI", "MAP", 0), 0);
    EXPECT_EQ(EntryCount(), 1u);
}

TEST_F(IniFile, PlacesThatCannotHoldTheFileFailTheWrite)
{
    // A folder standing where the file must go.
    fs::create_directory(Ini());
    EXPECT_EQ(ReadIniString(Ini(), "UI", "LANGID", "ENG"), "ENG");
    EXPECT_FALSE(WriteIniString(Ini(), "UI", "MAP", "1"));
    EXPECT_TRUE(fs::is_directory(Ini()));
    // A path through a regular file, directly and behind a symbolic link.
    Write(Path("plain"), "x");
    EXPECT_FALSE(WriteIniString(Path("plain/Qor.ini").string(), "UI", "MAP", "1"));
    fs::create_symlink("plain/Qor.ini", Path("link.ini"));
    EXPECT_FALSE(WriteIniString(Path("link.ini").string(), "UI", "MAP", "1"));
    EXPECT_EQ(Read(Path("plain")), "x");
    // The three entries are the folder at Ini(), the plain file and the link; the failed writes
    // added none.
    EXPECT_EQ(EntryCount(), 3u);
}

// The link must stay a link, so the write has to resolve it first and replace the file behind it.
// The targets are relative and count from the link's own folder.
TEST_F(IniFile, WriteThroughASymbolicLinkReplacesItsTarget)
{
    fs::create_directory(Path("real"));
    Write(Path("real/settings.ini"), "[UI]\nMAP=0\n");
    fs::create_symlink("real/settings.ini", Ini());
    ASSERT_TRUE(WriteIniString(Ini(), "UI", "MAP", "1"));
    EXPECT_TRUE(fs::is_symlink(Ini()));
    EXPECT_EQ(Read(Path("real/settings.ini")), "[UI]\nMAP=1\n");

    // A dangling link gets its target created.
    fs::create_symlink("real/new.ini", Path("dangling.ini"));
    ASSERT_TRUE(WriteIniString(Path("dangling.ini").string(), "UI", "MAP", "0"));
    EXPECT_EQ(Read(Path("real/new.ini")), "[UI]\nMAP=0\n");
}

// Opening a FIFO for reading blocks until a writer appears, so the file type must be checked
// before the open. The read then gives its default of 1.
TEST_F(IniFile, FifoIsNeverOpenedForReadingOrReplaced)
{
    ASSERT_EQ(::mkfifo(Ini().c_str(), 0644), 0);
    EXPECT_EQ(ReadIniInt(Ini(), "UI", "MAP_ENABLE", 1), 1);
    EXPECT_FALSE(WriteIniString(Ini(), "UI", "MAP", "1"));
    EXPECT_TRUE(fs::is_fifo(Ini()));
}
