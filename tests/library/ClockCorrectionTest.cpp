// The camera clock offset over a library of real clip files: every time the lists, the figures,
// the KML file and the GPX track carry moves with it, and zero gives the uncorrected output.
#include "library/ClipLibrary.h"
#include "library/GpsClipFile.h"
#include "library/GpxWriter.h"
#include "library/ListCells.h"
#include "support/GpxTimes.h"

#include <gtest/gtest.h>

using fixture::GpsRecord;
using fixture::GpxTimes;
using fixture::ReadAll;

namespace {

// The two lists as the start cells their rows would show.
class StartCells : public IGroupListView, public IClipListView {
public:
    // One entry per row, in the order the library added them.
    std::vector<std::string> groups;
    std::vector<std::string> clips;
    std::vector<RecordingFigures> figures;

    // The library empties the lists before it refills them. Clearing the figures too means the
    // vectors hold just the latest fill, so a test can compare them whole.
    void DeleteAllRows() override
    {
        groups.clear();
        clips.clear();
        figures.clear();
    }
    void SetRowHighlight(int, bool) override {}
    void EnsureRowVisible(int) override {}
    bool IsRowChecked(int) const override { return false; }
    bool AddGroupRow(int group, const std::string& resolution, uint64_t ms, uint64_t bytes, int,
                     int64_t start) override
    {
        // Cell 2 of a group row is the start text. Building it with GroupRowCells checks the text
        // a real list would show, not just the raw number.
        groups.push_back(GroupRowCells(group, resolution, ms, bytes, start)[2]);
        return true;
    }
    void SetGroupFigures(int, const RecordingFigures& f) override { figures.push_back(f); }
    bool ShowsGroupFigures() const override { return true; }
    bool AddClipRow(int g, int k, const std::string& folder, const std::string& name, uint32_t ms,
                    uint64_t bytes, int, int64_t start) override
    {
        // Cells 2 and 3 are the start and end times, joined as in "10:00:00-10:00:05".
        const ClipCells cells = ClipRowCells(g, k, folder, name, ms, bytes, start);
        clips.push_back(cells[2] + "-" + cells[3]);
        return true;
    }
};

// The date and hour are fixed to match the clips' start of 10:00 on 2026-03-01; only the latitude,
// minute and second vary.
GpsRecord Fix(double lat, uint8_t minute, uint8_t second)
{
    return GpsRecord{.latitude = lat, .longitude = 1622.162, .altitude = 170, .speed = 40,
                     .year = 26, .month = 3, .day = 1, .hour = 10, .minute = minute,
                     .second = second, .status = 1};
}

class ClockCorrection : public testing::Test {
protected:
    void SetUp() override
    {
        // One object serves as both list views; the other three views stay null.
        library.Attach(&lists, &lists, nullptr, nullptr, nullptr);
        // The second clip starts at second 5, where the first ends, so both join group 0. Its
        // track then has four fixes, at seconds 1, 3, 6 and 8.
        AddClip("MOVI0001F.MOV", 0, {Fix(4812.1, 0, 1), Fix(4812.2, 0, 3)});
        AddClip("MOVI0002F.MOV", 5, {Fix(4812.3, 0, 6), Fix(4812.4, 0, 8)});
        library.Regroup();
        // The KML export and ShownRecording work on the selected clip, here MOVI0001F.MOV.
        ASSERT_TRUE(library.SelectClip(0));
    }

    // A MOV clip of 5 s in DCIM/ starting second seconds after 10:00, with the given fixes.
    void AddClip(const std::string& name, int second, const std::vector<GpsRecord>& track)
    {
        library.AddClip(WriteGpsClip(temp, name, At(10, 0, second), track));
    }

    // Exports into the temporary folder and returns the path the library chose, since the file
    // name itself depends on the clock.
    std::string KmlPath()
    {
        std::string path, error;
        EXPECT_TRUE(library.ExportKml(temp.Root(), path, &error)) << error;
        return path;
    }

    fixture::TempDir temp;
    StartCells lists;
    CClipLibrary library;
};

} // namespace

TEST_F(ClockCorrection, PlusNinetyMinutesMovesListsFiguresKmlAndGpx)
{
    const std::string gpx = GpxDocument("G0", library.GroupTrack(0));
    // Has to be a copy: setting the clock refills the lists and clears the vector it comes from.
    const RecordingFigures figures = lists.figures.at(0);
    ASSERT_EQ(lists.groups, (std::vector<std::string>{"2026-03-01 10:00:00"}));
    ASSERT_EQ(GpxTimes(gpx).size(), 4u);

    // An hour and a half is 90 * 60 = 5400 s, the shift expected in the figures and the GPX times
    // below.
    library.SetClock(*ClockOffset::Parse("+01:30"));

    EXPECT_EQ(lists.groups, (std::vector<std::string>{"2026-03-01 11:30:00"}));
    EXPECT_EQ(lists.clips, (std::vector<std::string>{"11:30:00-11:30:05", "11:30:05-11:30:10"}));
    // Still one entry, so the lists were emptied before the corrected rows went in.
    ASSERT_EQ(lists.figures.size(), 1u);
    EXPECT_EQ(lists.figures[0].start->time, figures.start->time + 5400);
    EXPECT_EQ(lists.figures[0].end->time, figures.end->time + 5400);
    EXPECT_EQ(library.ShownRecording().startTime, At(11, 30, 0));

    const std::string path = KmlPath();
    // The corrected start goes into the file name as well as into the description inside.
    EXPECT_EQ(path, temp.Root() + "MOVI0001F_2026_03_01_11-30-00.KML");
    EXPECT_NE(ReadAll(path).find("\"DCIM//MOVI0001F.MOV\" 2026/03/01 11:30:00</description>"),
              std::string::npos);

    const std::vector<int64_t> before = GpxTimes(gpx);
    // The track is fetched again, as the document made earlier keeps the old times.
    const std::vector<int64_t> after = GpxTimes(GpxDocument("G0", library.GroupTrack(0)));
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(after[i] - before[i], 5400) << i;
}

TEST_F(ClockCorrection, BackToZeroGivesTheUncorrectedOutputAgain)
{
    // Copies of the uncorrected state, taken before the clock changes, to compare with at the end.
    const std::vector<std::string> groups = lists.groups;
    const std::vector<std::string> clips = lists.clips;
    const std::string gpx = GpxDocument("G0", library.GroupTrack(0));
    const std::string kml = ReadAll(KmlPath());

    // A negative offset moves the times back: 10:00:00 less 45 minutes is 09:15:00.
    library.SetClock(*ClockOffset::Parse("-00:45"));
    EXPECT_EQ(lists.clips.at(0), "09:15:00-09:15:05");
    library.SetClock(ClockOffset());

    EXPECT_EQ(lists.groups, groups);
    EXPECT_EQ(lists.clips, clips);
    EXPECT_EQ(GpxDocument("G0", library.GroupTrack(0)), gpx);
    // At offset zero the name equals that of the first export, so this writes the same path again;
    // the first text was read into kml beforehand.
    const std::string path = KmlPath();
    EXPECT_EQ(path, temp.Root() + "MOVI0001F_2026_03_01_10-00-00.KML");
    EXPECT_EQ(ReadAll(path), kml);
}
