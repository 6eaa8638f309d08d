// CClipLibrary::ExportKml over real clip files: which clip's track it writes and how it fails.
#include "library/ClipLibrary.h"
#include "library/GpsClipFile.h"
#include "library/KmlTestTools.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using fixture::GpsRecord;
using fixture::ReadAll;

namespace {

GpsRecord Fix(double lat, double lon, int32_t alt)
{
    return GpsRecord{.latitude = lat, .longitude = lon, .altitude = alt, .status = 1};
}

class KmlExport : public testing::Test {
protected:
    void SetUp() override
    {
        library.Attach(nullptr, nullptr, nullptr, nullptr, nullptr);
        kmlFolder = temp.Root() + "kml/";
        fs::create_directory(kmlFolder);
    }

    // A MOV clip in DCIM/ whose track is the given fixes, listed as the parser lists it.
    void AddClip(const std::string& name, int minute, const std::vector<GpsRecord>& track)
    {
        library.AddClip(WriteGpsClip(temp, name, At(10, minute, 0), track));
    }

    std::string Export(bool expectWritten = true)
    {
        std::string path, error;
        EXPECT_EQ(library.ExportKml(kmlFolder, path, &error), expectWritten) << error;
        return path;
    }

    fixture::TempDir temp;
    CClipLibrary library;
    std::string kmlFolder;
};

} // namespace

TEST_F(KmlExport, WritesTheSelectedClipsTrackUnderItsNameAndTime)
{
    AddClip("MOVI0001F.MOV", 0, {Fix(4812.105, 1622.162, 172), Fix(4812.1608, 1621.967, 173)});
    AddClip("MOVI0002F.MOV", 1, {Fix(4813.0, 1623.0, 180)});
    ASSERT_TRUE(library.SelectClip(0));
    const std::string path = Export();
    EXPECT_EQ(path, kmlFolder + "MOVI0001F_2026_03_01_10-00-00.KML");
    const std::string kml = ReadAll(path);
    EXPECT_NE(kml.find("GPS Path of Car DV \"DCIM//MOVI0001F.MOV\" 2026/03/01 10:00:00"),
              std::string::npos);
    EXPECT_EQ(GpsbabelTrack(path), "No,Latitude,Longitude,Altitude\n"
                                   "1,48.201750,16.369367,172.0\n"
                                   "2,48.202680,16.366117,173.0\n");
    EXPECT_EQ(library.CurrentClip(), 0);
}

TEST_F(KmlExport, ReadsTheNamedClipsTrackWhenTheLoadedOneBelongsToAnother)
{
    AddClip("MOVI0001F.MOV", 0, {Fix(4812.105, 1622.162, 172)});
    AddClip("MOVI0002F.MOV", 1, {Fix(4813.0, 1623.0, 180)});
    ASSERT_TRUE(library.SelectClip(0));
    // The first clip leaves the list (as after a delete): index 0 now names the second clip
    // while the loaded block is still the first clip's.
    library.RemoveClip(0);
    const std::string path = Export();
    EXPECT_EQ(fs::path(path).filename(), "MOVI0002F_2026_03_01_10-01-00.KML");
    EXPECT_EQ(GpsbabelTrack(path), "No,Latitude,Longitude,Altitude\n"
                                   "1,48.216667,16.383333,180.0\n");
}

TEST_F(KmlExport, CurrentClipBeyondTheListMovesToTheLastClip)
{
    AddClip("MOVI0001F.MOV", 0, {});
    AddClip("MOVI0002F.MOV", 1, {});
    library.SetCurrentClip(5);
    EXPECT_EQ(fs::path(Export()).filename(), "MOVI0002F_2026_03_01_10-01-00.KML");
    EXPECT_EQ(library.CurrentClip(), 1);
}

TEST_F(KmlExport, FailuresWriteNothing)
{
    std::string path, error;
    EXPECT_FALSE(library.ExportKml(kmlFolder, path, &error)); // no current clip
    EXPECT_EQ(path, "");

    AddClip("MOVI0001F.MOV", 0, {Fix(4812.105, 1622.162, 172)});
    library.SetCurrentClip(0);
    fs::remove(temp.path() / "DCIM/MOVI0001F.MOV"); // not loaded, and gone from the card
    EXPECT_EQ(Export(false), kmlFolder + "MOVI0001F_2026_03_01_10-00-00.KML");

    AddClip("MOVI0002F.MOV", 1, {Fix(4812.105, 1622.162, 172)});
    library.SetCurrentClip(1);
    kmlFolder = temp.Root() + "missing/";
    EXPECT_EQ(Export(false), kmlFolder + "MOVI0002F_2026_03_01_10-01-00.KML");
    EXPECT_TRUE(fs::is_empty(temp.path() / "kml"));
    EXPECT_FALSE(fs::exists(kmlFolder));
}
