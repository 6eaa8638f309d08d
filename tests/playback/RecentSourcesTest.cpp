/*
 * Tests the list of recently used sources and the check that a source is still there. Each call
 * works on a new CRecentSources over the shared settings object, so one call sees what another
 * added only by way of the settings. The entries are stored in the RECENT section under numbered
 * keys, as a kind, a colon and a path.
 */
#include "playback/RecentSources.h"
#include "support/SettingsFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

using Source = MediaSourceChoice;

class RecentSourcesTest : public SettingsFolder {
protected:
    // Made afresh: each test has its own settings object.
    static CRecentSources Recent() { return CRecentSources(CAppSettings::Instance()); }

    Source Folder(int n) const
    {
        return {SourceKind::Folder, (Path("f") / std::to_string(n)).string()};
    }
};

TEST_F(RecentSourcesTest, NewestFirstWithoutTwinsAndAtMostTen)
{
    EXPECT_TRUE(Recent().List().empty());
    const Source card{SourceKind::Disk, "/media/cam"};
    const Source clip{SourceKind::File, "/media/cam/DCIM/a b:c.MOV"};
    Recent().Add(card);
    Recent().Add(clip);
    // Adding a source that is already listed moves it to the front and stores no second entry.
    Recent().Add(card);
    EXPECT_EQ(Recent().List(), (std::vector<Source>{card, clip}));
    // The same path as another kind is another source.
    const Source cardAsFolder{SourceKind::Folder, "/media/cam"};
    Recent().Add(cardAsFolder);
    EXPECT_EQ(Recent().List(), (std::vector<Source>{cardAsFolder, card, clip}));

    // Twelve adds on top of three entries leave the newest ten: 11 comes first, 2 last, and 0, 1
    // and the three older sources drop out.
    for (int n = 0; n < 12; ++n)
        Recent().Add(Folder(n));
    const std::vector<Source> list = Recent().List();
    ASSERT_EQ(list.size(), 10u);
    EXPECT_EQ(list.front(), Folder(11));
    EXPECT_EQ(list.back(), Folder(2));
    // Read back by a fresh start from the file.
    CAppSettings::ResetInstance();
    EXPECT_EQ(Recent().List(), list);
}

TEST_F(RecentSourcesTest, RemoveLeavesNoGapAndBadEntriesAreSkipped)
{
    for (int n = 0; n < 3; ++n)
        Recent().Add(Folder(n));
    Recent().Remove(Folder(1));
    // This source was never added; removing it must leave the list as it is.
    Recent().Remove(Folder(7));
    EXPECT_EQ(Recent().List(), (std::vector<Source>{Folder(2), Folder(0)}));
    // Two entries are left, so key 3 must read as empty, or it would come back as a third entry.
    EXPECT_EQ(CAppSettings::Instance().ReadString("RECENT", "3"), "");

    auto& settings = CAppSettings::Instance();
    // Only the last of these four is listed: a Disk source is stored under the word card, so disk
    // is no known kind, the second has an empty path and the third has no kind.
    settings.WriteString("RECENT", "3", "disk:/media/old");
    settings.WriteString("RECENT", "4", "clip:");
    settings.WriteString("RECENT", "5", "/no/kind");
    settings.WriteString("RECENT", "6", "card:/media/x");
    EXPECT_EQ(Recent().List(),
              (std::vector<Source>{Folder(2), Folder(0), {SourceKind::Disk, "/media/x"}}));
    Recent().Add({SourceKind::Folder, ""});
    EXPECT_EQ(Recent().List().size(), 3u);
}

TEST_F(RecentSourcesTest, ASourceExistsWhenItsKindOfEntryIsThere)
{
    std::filesystem::create_directories(Path("card/DCIM"));
    Write(Path("card/DCIM/A.MOV"), "x");
    // The path alone is not enough: a directory given as a File and a file given as a Folder both
    // count as missing.
    const struct {
        Source source;
        bool exists;
    } cases[] = {
        {{SourceKind::Disk, Path("card").string()}, true},
        {{SourceKind::Folder, Path("card/DCIM").string()}, true},
        {{SourceKind::File, Path("card/DCIM/A.MOV").string()}, true},
        {{SourceKind::File, Path("card/DCIM").string()}, false},
        {{SourceKind::Folder, Path("card/DCIM/A.MOV").string()}, false},
        {{SourceKind::Folder, Path("gone").string()}, false},
        {{SourceKind::Disk, ""}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SourceExists(c.source), c.exists) << c.source.path;
}

} // namespace
