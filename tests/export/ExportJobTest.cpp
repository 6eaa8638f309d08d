// The export engine on the demo card: the recordings' files as an export reads them, and a
// cancelled run that leaves nothing behind.
#include "export/ExportJob.h"
#include "export/ExportSourceRead.h"
#include "library/ClipLibrary.h"
#include "support/DemoCardSuite.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

namespace fs = std::filesystem;

// Loads the demo card into one library for the whole suite. The tests share it and only read from
// it; one that needs a changed recording alters its own ExportSource.
class ExportOnCard : public DemoCardSuite {
protected:
    static void SetUpTestSuite()
    {
        // The base class goes first, because CardRoot is used for loading just below.
        DemoCardSuite::SetUpTestSuite();
        library_ = std::make_unique<CClipLibrary>();
        library_->LoadSource(CardRoot(), "");
    }
    static void TearDownTestSuite()
    {
        // Taken down in the reverse order, so the library is gone before the base class ends its
        // own setup.
        library_.reset();
        DemoCardSuite::TearDownTestSuite();
    }
    static std::string Name(const std::string& path) { return fs::path(path).filename().string(); }

    static inline std::unique_ptr<CClipLibrary> library_;
};

// Fronts and rears are compared by file name at the same index, so a rear file paired with the
// wrong moment fails even when the counts agree.
TEST_F(ExportOnCard, SourcePairsFrontAndRearFilesPerMoment)
{
    ASSERT_EQ(library_->Groups().size(), 3u);
    struct Case {
        int group;
        std::vector<std::string> fronts;
        std::vector<std::string> rears;
        int frontWidth;
    } cases[] = {
        {0, {"MOVI0001F.MOV", "MOVI0002F.MOV", "MOVG0003F.MOV"},
         {"MOVI0001R.MOV", "MOVI0002R.MOV", "MOVG0003R.MOV"}, 640},
        {1, {"MOVI0004F.MOV", "MOVI0005F.MOV", "MOVI0006F.MOV"},
         {"MOVI0004R.MOV", "MOVI0005R.MOV", "MOVI0006R.MOV"}, 640},
        {2, {"FILE0007.AVI", "FILE0008.AVI"}, {"", ""}, 640},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        ExportSource source = ReadExportSource(*library_, c.group);
        // Runs before the loop because hasAudio is checked there for each front file.
        FindSound(source);
        ASSERT_EQ(source.moments.size(), c.fronts.size());
        for (size_t i = 0; i < source.moments.size(); ++i) {
            const ExportMoment& m = source.moments[i];
            EXPECT_EQ(Name(m.front.path), c.fronts[i]);
            // A moment without a rear file has an empty path, whose name is also empty, and so
            // matches the "" entries of the AVI group.
            EXPECT_EQ(Name(m.rear.path), c.rears[i]);
            // Moments follow each other every 16 s: 0, 16 and 32 for a group of three.
            EXPECT_NEAR(m.offsetSeconds, 16.0 * i, 0.01);
            EXPECT_EQ(m.front.width, c.frontWidth);
            EXPECT_TRUE(m.front.hasAudio);
            if (m.rear.Present()) {
                EXPECT_EQ(m.rear.width, 480);
            }
        }
        EXPECT_FALSE(source.track.points.empty());
        EXPECT_FALSE(source.gSamples.empty());
    }
}

TEST_F(ExportOnCard, CancelLeavesNoFile)
{
    const fixture::TempDir out;
    ExportChoices choices;
    choices.inset = true;
    CExportJob job(ReadExportSource(*library_, 0), {0, 48}, choices, (out / "all.mp4").string());
    // Cancelled at its first progress, well before the 48 s are encoded.
    double share = -1;
    // share starts at -1, so Cancel is called at the first report only. Later reports still update
    // it, and a last value below 1.0 shows that the run stopped before its end.
    const bool done = job.Run([&](const ExportProgress& progress) {
        if (share < 0)
            job.Cancel();
        share = progress.share;
    });
    EXPECT_FALSE(done);
    EXPECT_TRUE(job.Cancelled());
    EXPECT_LT(share, 1.0);
    // The folder was new and empty, so this also rules out a partly written output or a leftover
    // work file.
    EXPECT_TRUE(fs::is_empty(out.path()));
}

TEST_F(ExportOnCard, MissingInputFailsWithFfmpegsReasonAndLeavesNoFile)
{
    const fixture::TempDir out;
    ExportSource source = ReadExportSource(*library_, 2);
    // The stretch from 10 to 12 s lies within the first moment, so the run cannot succeed without
    // reading this file, which was never created.
    source.moments[0].front.path = (out / "gone.AVI").string();
    CExportJob job(source, {10, 12}, ExportChoices{}, (out / "x.mp4").string());
    EXPECT_FALSE(job.Run(nullptr));
    // A failed run and a cancelled one both return false; Cancelled tells them apart.
    EXPECT_FALSE(job.Cancelled());
    EXPECT_NE(job.Error().find("gone.AVI"), std::string::npos) << job.Error();
    EXPECT_TRUE(fs::is_empty(out.path()));
}

} // namespace
