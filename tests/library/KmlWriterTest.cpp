/*
 * Checks the KML text built from a clip's GPS block, the name of the exported file, and how that
 * file gets onto the disk. Positions go in as degrees times 100 plus minutes and come out as
 * decimal degrees, longitude first. The text is compared directly in the KmlDocument tests, while
 * the file tests also have xmllint and gpsbabel read the result, so both programs must be
 * installed. Writing is all or nothing: a failure leaves the old file, and no temporary file stays
 * in the folder.
 */
#include "library/KmlWriter.h"

#include "library/KmlTestTools.h"
#include "parser/DecodingRules.h"
#include "support/CameraClip.h"
#include "support/TempDir.h"

#include <clocale>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace fs = std::filesystem;
using fixture::GpsRecord;
using fixture::ReadAll;

namespace {

// Made from local time fields, so the local time in the document and the file name shows the same
// digits in any time zone.
const int64_t kStart = MakeLocalTime(2019, 5, 1, 12, 30, 0);

// The lowest bit of status marks a valid fix: 1 and 3 are written, 0 is dropped.
GpsRecord Fix(double lat, double lon, int32_t alt, uint8_t status = 1)
{
    return GpsRecord{.latitude = lat, .longitude = lon, .altitude = alt, .year = 19, .month = 5,
                     .day = 1, .hour = 12, .minute = 30, .status = status};
}

// Formats under a comma-decimal locale when the machine has one, as a user's session would.
class CommaLocale {
public:
    // A null name only queries the locale. The answer is copied because a later setlocale call may
    // overwrite the string it points to.
    CommaLocale() : previous_(std::setlocale(LC_NUMERIC, nullptr))
    {
        // A locale that is not installed returns null and changes nothing, so with none of the
        // three the test runs under the current one.
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"}) {
            if (std::setlocale(LC_NUMERIC, name))
                break;
        }
    }
    // The locale belongs to the whole process and would otherwise carry over into later tests.
    ~CommaLocale() { std::setlocale(LC_NUMERIC, previous_.c_str()); }

private:
    std::string previous_;
};

// Text after the last line feed is dropped, which is why a caller has to check the end of the
// document separately.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t from = 0;
    for (size_t at; (at = text.find('\n', from)) != std::string::npos; from = at + 1)
        lines.push_back(text.substr(from, at - from));
    return lines;
}

} // namespace

TEST(KmlDocument, WritesEveryLineAndOnlyUsableFixes)
{
    // Has to live through the KmlDocument call. A decimal comma would make the numbers run into
    // the commas between the coordinates.
    CommaLocale locale;
    const auto block = fixture::GpsBlock({
        Fix(2502.5, 12130.0, 35),
        Fix(2503.0, 12131.0, 36, 0),     // no valid fix
        Fix(2503.0, 20000.0, 37),        // longitude means "no position"
        Fix(-3351.0, -7030.5, -12, 3),   // southern and western, other status bits set
        Fix(-20108.0, 12130.0, 38),      // far below zero: "no position" by its magnitude
        Fix(2502.5, -1e300, 39),         // a 300-digit number is no position either
        Fix(9130.0, 12130.0, 40),        // 91.5 degrees: usable to the viewer, not a latitude
        Fix(2502.5, -18030.0, 41),       // -180.5 degrees: not a longitude
    });
    // Two of the eight fixes remain. For the second, -3351.0 is 33 degrees 51 minutes south, or
    // -33.85, and -7030.5 is 70 degrees 30.5 minutes west, or -70.508333.
    const std::string kml = KmlDocument("FILE0001.AVI", "DCIM/MOVIE/", kStart, block);

    const std::vector<std::string> expected = {
        R"(<?xml version="1.0" encoding="UTF-8"?>)",
        R"(<kml xmlns="http://www.opengis.net/kml/2.2">)",
        "  <Document>",
        "    <name>FILE0001.AVI</name>",
        "\t<description></description>",
        R"(    <Style id="blueLine">)",
        "      <LineStyle>",
        "        <color>ffff0000</color>",
        "        <width>4</width>",
        "      </LineStyle>",
        "    </Style>",
        "    <Placemark>",
        "      <name>CAR PATH</name>",
        R"(      <description>GPS Path of Car DV "DCIM/MOVIE//FILE0001.AVI" 2019/05/01 12:30:00</description>)",
        "      <styleUrl>#blueLine</styleUrl>",
        "      <LineString>",
        "        <altitudeMode>relative</altitudeMode>",
        "        <coordinates>",
        "121.500000,25.041667,35",
        "-70.508333,-33.850000,-12",
        "",
        "        </coordinates>",
        "      </LineString>",
        "    </Placemark>",
        "  </Document>",
        "</kml>",
    };
    EXPECT_EQ(Lines(kml), expected);
    ASSERT_EQ(kml.back(), '\n');
    // Starts right after the last coordinate line. The blank line and the five closing lines, with
    // their line feeds, take 1 + 23 + 20 + 17 + 14 + 7 = 82 bytes.
    const std::string closing = kml.substr(kml.rfind("-12\n") + 4);
    EXPECT_EQ(closing.size(), 82u);
}

TEST(KmlDocument, ClipWithoutFixesGivesAnEmptyCoordinateList)
{
    const std::string kml = KmlDocument("A.MOV", "", kStart, fixture::GpsBlock({Fix(1, 1, 1, 0)}));
    // The slash between folder and name is written even when the folder is empty.
    EXPECT_NE(kml.find("\"/A.MOV\" 2019/05/01 12:30:00<"), std::string::npos);
    EXPECT_NE(kml.find("<coordinates>\n\n        </coordinates>"), std::string::npos);
    // A trailing partial record is ignored.
    auto partial = fixture::GpsBlock({Fix(2502.5, 12130.0, 35)});
    // A record takes 32 bytes, so 31 leave no complete one and the result equals that of an empty
    // block.
    partial.resize(31);
    EXPECT_EQ(KmlDocument("A.MOV", "", kStart, partial), KmlDocument("A.MOV", "", kStart, {}));
}

// The last four characters go whatever they are; no dot is looked for. "CLIP.MPEG" has nine, so
// the first five, "CLIP.", stay.
TEST(KmlFileName, CutsFourCharactersAndAddsTheLocalStartTime)
{
    // The literal with the bad byte is split after \xFF because B and C are hex digits and would
    // be read as part of the escape.
    const struct {
        std::string clip;
        std::string file;
    } cases[] = {
        {"FILE0001.AVI", "FILE0001_2019_05_01_12-30-00.KML"},
        {"MOVI0001F.MOV", "MOVI0001F_2019_05_01_12-30-00.KML"},
        {"CLIP.MPEG", "CLIP._2019_05_01_12-30-00.KML"},       // a longer extension keeps a part
        {"ABC", "_2019_05_01_12-30-00.KML"},                  // shorter than four characters
        {"ÄÖÜ€1.MOV", "ÄÖÜ€1_2019_05_01_12-30-00.KML"},        // characters, not bytes
        {"\xFF" "BC.AVI", "\xEF\xBF\xBD" "BC_2019_05_01_12-30-00.KML"}, // bad byte: U+FFFD
    };
    for (const auto& c : cases)
        EXPECT_EQ(KmlFileName(c.clip, kStart), c.file) << c.clip;
}

TEST(KmlDocument, EscapesNamesAndPathsAndStaysWellFormed)
{
    fixture::TempDir folder;
    // Besides the five characters XML reserves, the name holds \x01, which XML 1.0 forbids, and
    // \xC3, a UTF-8 lead byte without its second byte. Each of these two becomes one U+FFFD.
    const std::string name = "A&B<C>\"D'\x01\xC3(.MOV";
    const std::string kml = KmlDocument(name, "x&y/</", kStart, {});
    EXPECT_NE(kml.find("<name>A&amp;B&lt;C&gt;&quot;D&apos;\xEF\xBF\xBD\xEF\xBF\xBD(.MOV</name>"),
              std::string::npos);
    EXPECT_NE(kml.find("\"x&amp;y/&lt;//A&amp;B"), std::string::npos);
    std::string path, error;
    ASSERT_TRUE(WriteKmlFile(folder.Root(), name, "x&y/</", kStart, {}, path, error)) << error;
    EXPECT_TRUE(IsWellFormedXml(path));
}

TEST(KmlFile, IsReadBackByGpsbabelWithTheSamePoints)
{
    fixture::TempDir folder;
    const auto block = fixture::GpsBlock({
        Fix(4812.1050, 1622.1620, 172),
        Fix(4812.1608, 1621.9670, 173),
        Fix(4812.2112, 1621.6820, 0, 0),
        Fix(4812.3078, 1621.6540, 175),
    });
    std::string path, error;
    ASSERT_TRUE(WriteKmlFile(folder.path().string(), "MOVI0001F.MOV", "", kStart, block, path,
                             error))
        << error;
    // The folder was passed without a trailing slash, and the separator is added.
    EXPECT_EQ(path, folder.Root() + "MOVI0001F_2019_05_01_12-30-00.KML");
    ASSERT_TRUE(IsWellFormedXml(path));
    // The fix with status 0 is missing and the points are numbered without a gap. 4812.1050 is 48
    // degrees plus 12.105 / 60, or 48.201750.
    EXPECT_EQ(GpsbabelTrack(path), "No,Latitude,Longitude,Altitude\n"
                                   "1,48.201750,16.369367,172.0\n"
                                   "2,48.202680,16.366117,173.0\n"
                                   "3,48.205130,16.360900,175.0\n");
}

TEST(KmlFile, ReplacesAnExistingFileWhole)
{
    fixture::TempDir folder;
    // Longer than the new text, so that writing over it without cutting it off would leave x
    // characters behind.
    const std::string target = folder.Write("TRACK.KML", std::string(5000, 'x'));
    std::string error;
    ASSERT_TRUE(WriteFileReplacing(target, "new\n", error)) << error;
    EXPECT_EQ(ReadAll(target), "new\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
}

TEST(KmlFile, FailedWriteKeepsTheOldFileAndLeavesNoTemporary)
{
    fixture::TempDir folder;
    const std::string target = folder.Write("TRACK.KML", "old\n");
    // A file size limit makes the write fail part way, as a full disk would (also for root).
    std::signal(SIGXFSZ, SIG_IGN);
    // With the signal ignored, a write beyond the limit returns an error instead of ending the
    // process.
    rlimit previous{};
    getrlimit(RLIMIT_FSIZE, &previous);
    rlimit small = previous;
    // Only the soft limit is lowered. The hard limit stays, so the old value can be set again
    // without privileges.
    small.rlim_cur = 1000;
    setrlimit(RLIMIT_FSIZE, &small);
    std::string error;
    const bool written = WriteFileReplacing(target, std::string(5000, 'k'), error);
    // Restored before the checks, since the limit holds for every file this process writes,
    // including a test report.
    setrlimit(RLIMIT_FSIZE, &previous);

    EXPECT_FALSE(written);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(ReadAll(target), "old\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
}

TEST(KmlFile, MissingFolderIsReportedWithThePath)
{
    fixture::TempDir folder;
    std::string path, error;
    EXPECT_FALSE(WriteKmlFile(folder.Root() + "missing/", "FILE0001.AVI", "", kStart, {}, path,
                              error));
    // The path is filled in even on failure, so that the message can name the file.
    EXPECT_EQ(path, folder.Root() + "missing/FILE0001_2019_05_01_12-30-00.KML");
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_FALSE(WriteKmlFile("", "FILE0001.AVI", "", kStart, {}, path, error));
}
