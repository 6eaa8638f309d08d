// The plain rules of playback: companion files, the speed table and snapshot names.

#include "playback/CompanionPaths.h"
#include "playback/SnapshotNames.h"
#include "playback/SpeedTable.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// One card layout and the clip asked about; front and rear are the results for that same clip,
// whichever side it is. The name becomes part of the gtest name, so it must be unique and made of
// letters, digits or underscores.
struct CompanionCase {
    const char* name;
    std::vector<std::string> files;  // relative to the card
    std::string path;                // the listed clip
    std::string front;               // expected; empty = no companion
    std::string rear;
};

class CompanionPathTest : public testing::TestWithParam<CompanionCase> {};

TEST_P(CompanionPathTest, FindsThePairsFiles)
{
    const CompanionCase& c = GetParam();
    // Each case gets a temporary card of its own, so the files of one case can't turn up as
    // companions in another.
    fixture::TempDir card;
    for (const std::string& file : c.files)
        card.Write(file);
    // An empty expectation must stay empty: with the card's root in front it would no longer match
    // the empty string returned for a missing companion.
    const auto full = [&](const std::string& relative) {
        return relative.empty() ? relative : card.Root() + relative;
    };
    EXPECT_EQ(FrontPath(full(c.path)), full(c.front));
    EXPECT_EQ(RearPath(full(c.path)), full(c.rear));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CompanionPathTest,
    testing::Values(
        CompanionCase{"SameFolderFromFront", {"M/MOVI0001F.MOV", "M/MOVI0001R.MOV"},
                      "M/MOVI0001F.MOV", "M/MOVI0001F.MOV", "M/MOVI0001R.MOV"},
        CompanionCase{"SameFolderFromRear", {"M/MOVI0001F.MOV", "M/MOVI0001R.MOV"},
                      "M/MOVI0001R.MOV", "M/MOVI0001F.MOV", "M/MOVI0001R.MOV"},
        CompanionCase{"SiblingFolders", {"MOVIEF/0001F.MOV", "MOVIER/0001R.MOV"},
                      "MOVIEF/0001F.MOV", "MOVIEF/0001F.MOV", "MOVIER/0001R.MOV"},
        CompanionCase{"SiblingFoldersFromRear", {"MOVIEF/0001F.MOV", "MOVIER/0001R.MOV"},
                      "MOVIER/0001R.MOV", "MOVIEF/0001F.MOV", "MOVIER/0001R.MOV"},
        // The same-folder file wins over the sibling folder.
        CompanionCase{"SameFolderBeforeSibling",
                      {"MOVIEF/0001F.MOV", "MOVIEF/0001R.MOV", "MOVIER/0001R.MOV"},
                      "MOVIEF/0001F.MOV", "MOVIEF/0001F.MOV", "MOVIEF/0001R.MOV"},
        // A card mounted with lower-case names: lower-case letters.
        CompanionCase{"LowerCaseNames", {"m/movi0001f.mov", "m/movi0001r.mov"},
                      "m/movi0001r.mov", "m/movi0001f.mov", "m/movi0001r.mov"},
        CompanionCase{"LowerCaseSiblingFolders", {"movief/0001f.mov", "movier/0001r.mov"},
                      "movief/0001f.mov", "movief/0001f.mov", "movier/0001r.mov"},
        CompanionCase{"NoCompanion", {"M/MOVI0003.AVI"}, "M/MOVI0003.AVI", "", ""},
        CompanionCase{"OnlyTheFrontFile", {"M/MOVI0001F.MOV"}, "M/MOVI0001F.MOV",
                      "M/MOVI0001F.MOV", ""},
        CompanionCase{"NoDotInTheName", {"M/MOVI0001F", "M/MOVI0001R"}, "M/MOVI0001F", "", ""},
        // A dot in a folder name is not the extension's.
        CompanionCase{"DotOnlyInTheFolder", {"a.b/MOVI0001F", "a.F/MOVI0001F"}, "a.b/MOVI0001F", "", ""},
        CompanionCase{"DotFirstInTheName", {"M/.MOV", "MF.MOV", "MR.MOV"}, "M/.MOV", "", ""},
        // "é" is two bytes: the letter replaces the whole character.
        CompanionCase{"MultiByteBeforeTheDot", {"M/MOVI0001F.MOV", "M/MOVI0001R.MOV"},
                      "M/MOVI0001é.MOV", "M/MOVI0001F.MOV", "M/MOVI0001R.MOV"},
        CompanionCase{"MultiByteFolderLetter", {"MOVIEF/0001F.MOV", "MOVIER/0001R.MOV"},
                      "MOVIEé/0001é.MOV", "MOVIEF/0001F.MOV", "MOVIER/0001R.MOV"},
        CompanionCase{"DoubleSeparator", {"MOVIEF/0001F.MOV", "MOVIER/0001R.MOV"},
                      "MOVIEF//0001F.MOV", "MOVIEF//0001F.MOV", "MOVIER//0001R.MOV"}),
    [](const auto& run) { return std::string(run.param.name); });

TEST(CompanionPath, FileAtTheRootHasNoSiblingFolder)
{
    // The predicate takes the place of the disk: it notes each candidate and denies it, so the
    // search runs to its end and the list shows the paths tried, in order.
    std::vector<std::string> asked;
    const auto exists = [&](const std::string& path) {
        asked.push_back(path);
        return false;
    };
    EXPECT_EQ(RearPath("/0001F.MOV", exists), "");
    // At the root there is no folder name whose letter could change, so the same-folder file is
    // the sole candidate. The bare name further down, without a separator, behaves alike.
    EXPECT_EQ(asked, std::vector<std::string>{"/0001R.MOV"});
    asked.clear();
    EXPECT_EQ(RearPath("0001F.MOV", exists), "");
    EXPECT_EQ(asked, std::vector<std::string>{"0001R.MOV"});
}

TEST(CompanionPath, MoreThanThreeSeparatorsKeepTheFolderName)
{
    std::vector<std::string> asked;
    const auto exists = [&](const std::string& path) {
        asked.push_back(path);
        return false;
    };
    // The list isn't cleared between the two calls. Three separators still allow the sibling
    // folder and are kept in its path, while four leave just the same-folder file, which makes
    // three entries together.
    RearPath("/c/MOVIEF///0001F.MOV", exists);
    RearPath("/c/MOVIEF////0001F.MOV", exists);
    EXPECT_EQ(asked, (std::vector<std::string>{"/c/MOVIEF///0001R.MOV", "/c/MOVIER///0001R.MOV",
                                               "/c/MOVIEF////0001R.MOV"}));
}

TEST(SpeedTable, RowsRatesAndLabels)
{
    // The rates are compared exactly, so the table must hold these doubles; a float 0.3 widened to
    // double would differ.
    const double rates[kSpeedRows] = {0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0, 1.2,
                                      1.4, 1.6, 1.8, 2.0, 2.4, 2.8, 3.2, 3.6, 4.0};
    const char* labels[kSpeedRows] = {"0.3 X", "0.4 X", "0.5 X", "0.6 X", "0.7 X", "0.8 X",
                                      "0.9 X", "1.0 X", "1.2 X", "1.4 X", "1.6 X", "1.8 X",
                                      "2.0 X", "2.4 X", "2.8 X", "3.2 X", "3.6 X", "4.0 X"};
    for (int row = 0; row < kSpeedRows; ++row) {
        EXPECT_EQ(kSpeedSteps[static_cast<size_t>(row)].rate, rates[row]) << row;
        EXPECT_STREQ(kSpeedSteps[static_cast<size_t>(row)].label, labels[row]) << row;
    }
    // The normal row has to be the one with rate 1.0, since a stop goes back to it and the label
    // is hidden there.
    EXPECT_EQ(kSpeedSteps[kNormalSpeedRow].rate, 1.0);
    // Rows run from 0 to 17: one step beyond either end is pulled back, and a row inside stays as
    // it is.
    EXPECT_EQ(ClampSpeedRow(-1), 0);
    EXPECT_EQ(ClampSpeedRow(18), 17);
    EXPECT_EQ(ClampSpeedRow(9), 9);
}

TEST(SpeedTable, MarqueeSizeIsATenthOfThePictureHeight)
{
    // The division drops the remainder, so 59 gives 5 and 9 gives 0. A height of exactly 0 takes
    // the fallback 48, but a height of 1 does not and gives 0.
    const struct {
        int height;
        int size;
    } cases[] = {{0, 48}, {1080, 108}, {720, 72}, {480, 48}, {1440, 144}, {1, 0}, {59, 5}, {9, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(MarqueeSize(c.height), c.size) << c.height;
}

TEST(SnapshotNames, MarksGoIntoTheFileNameOnly)
{
    // The mark goes before the last dot of the file name, so a.b.png becomes a.b_f.png. The dot in
    // the folder u.v doesn't count: shot has no extension and gets the mark at its end. The
    // extension keeps its case.
    const struct {
        const char* chosen;
        const char* front;
        const char* rear;
    } cases[] = {
        {"/home/u/shot.jpg", "/home/u/shot_f.jpg", "/home/u/shot_r.jpg"},
        {"/home/u/a.b.png", "/home/u/a.b_f.png", "/home/u/a.b_r.png"},
        {"/home/u.v/shot", "/home/u.v/shot_f", "/home/u.v/shot_r"},
        {"/home/u/shot.JPEG", "/home/u/shot_f.JPEG", "/home/u/shot_r.JPEG"},
    };
    for (const auto& c : cases) {
        const SnapshotNames names = SnapshotNamesFor(c.chosen);
        EXPECT_EQ(names.front, c.front);
        EXPECT_EQ(names.rear, c.rear);
    }
}

TEST(SnapshotNames, TheSuggestedNameIsTheClipAndThePlayTime)
{
    // The extension and the side letter F or R are dropped, and the time follows as minutes and
    // seconds, rounded down: 42500 ms is 00-42 and 3599999 ms is 59-59. FILE0008 ends in a digit
    // and stays whole. A time of -1, which a player without media may report, counts as 0.
    const struct {
        const char* clip;
        std::int64_t timeMs;
        const char* suggested;
    } cases[] = {
        {"/card/DCIM/MOVIE/MOVI0001F.MOV", 42500, "MOVI0001_00-42"},
        {"/card/DCIM/MOVIER/0003R.MOV", 61000, "0003_01-01"},
        {"/card/FILE0008.AVI", 0, "FILE0008_00-00"},
        {"/c.d/clip", 3599999, "clip_59-59"},
        {"/card/MOVI0002F.MOV", -1, "MOVI0002_00-00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SuggestedSnapshotName(c.clip, c.timeMs), c.suggested) << c.clip;
}

TEST(SnapshotNames, JpegByExtensionInAnyCase)
{
    for (const char* name : {"/a/s.jpg", "/a/s.JPG", "/a/s.Jpeg", "/a/s.jpeg"})
        EXPECT_TRUE(IsJpegName(name)) << name;
    // Only the last extension of the file name decides: s.jpg.png is a PNG, a folder called a.jpg
    // doesn't count, and sjpg has no dot at all.
    for (const char* name : {"/a/s.png", "/a/s.jpg.png", "/a.jpg/s", "/a/sjpg", "/a/s.jp"})
        EXPECT_FALSE(IsJpegName(name)) << name;
}

} // namespace
