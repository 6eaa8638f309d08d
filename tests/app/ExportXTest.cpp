// The video export from the whole window: real libVLC plays the demo card's first recording, I
// and O mark a stretch on the recording bar, Ctrl+E opens the export dialog, and the export runs
// beside the playing window with its progress box, ending in the result box or a cancel.
#include "app/PlayingWindowFixture.h"
#include "settings/AppText.h"
#include "support/RunProgram.h"
#include "ui/ExportDialog.h"
#include "ui/ExportProgressDialog.h"
#include "widgets/RecordingBar.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

namespace {

namespace fs = std::filesystem;

class ExportX : public PlayingWindow {
protected:
    fs::path Videos() const { return environment_->Home() / "Videos"; }

    // Answers the export dialog: remembers its suggested path, chooses layout and file, starts.
    void ExpectExportDialog(int layout, const fs::path& file)
    {
        answerer_->ExpectDialog([this, layout, file](QDialog& dialog) {
            auto* path = dialog.findChild<QLineEdit*>(QLatin1String(ExportControl::Path));
            auto* combo = dialog.findChild<QComboBox*>(QLatin1String(ExportControl::Layout));
            auto* start = dialog.findChild<QPushButton*>(QLatin1String(ExportControl::Start));
            if (!path || !combo || !start) {
                dialog.reject();
                return;
            }
            suggested_ = path->text().toStdString();
            combo->setCurrentIndex(layout);
            path->setText(QString::fromStdString(file.string()));
            start->click();
        });
    }

    std::string suggested_;
};

// The home has no Videos folder yet: the dialog makes it and suggests a name in it.
TEST_F(ExportX, MarkedStretchExportsBesideThePlayingWindow)
{
    ASSERT_FALSE(fs::exists(Videos()));
    OpenCard();
    CRecordingBar& bar = *Controls().recordingBar;
    ASSERT_TRUE(WaitFor([&] { return times_->last >= 1000; }));
    QTest::keyClick(&Window(), Qt::Key_I);
    ASSERT_TRUE(WaitFor([&] { return times_->last >= 3500; }));
    QTest::keyClick(&Window(), Qt::Key_O);
    ASSERT_TRUE(bar.InPoint() && bar.OutPoint());
    const double seconds = *bar.OutPoint() - *bar.InPoint();
    const int inSecond = static_cast<int>(*bar.InPoint()); // the recording starts 10:15:00
    EXPECT_GT(seconds, 2.0);

    const fs::path file = environment_->Root() / "out dir" / "Unfall \"A1\" – Kreuzung.mp4";
    fs::create_directories(file.parent_path());
    ExpectExportDialog(2, file);
    answerer_->ExpectBox(QMessageBox::Ok);
    QTest::keyClick(&Window(), Qt::Key_E, Qt::ControlModifier);
    // The export runs while the window goes on playing.
    ASSERT_TRUE(WaitFor([&] { return Window().ExportRunning() || answerer_->Pending() == 0; }));
    const int64_t playedBefore = times_->last;
    EXPECT_TRUE(WaitFor([&] { return times_->last > playedBefore + 300 || !Window().ExportRunning(); }));
    ASSERT_TRUE(WaitFor([&] { return answerer_->Pending() == 0; }, 120000));

    const std::string name = "MOVI0001F_2026-05-16_10-15-" + std::string(inSecond < 10 ? "0" : "") +
                             std::to_string(inSecond) + ".mp4";
    EXPECT_EQ(suggested_, (Videos() / name).string());
    ASSERT_EQ(answerer_->SeenModals().size(), 2u);
    EXPECT_EQ(answerer_->SeenModals()[1].text.toStdString(),
              SubstitutePath(LoadAppString(354), file.string()));
    ASSERT_TRUE(fs::exists(file));
    EXPECT_TRUE(fs::exists(fs::path(file).replace_extension(".gpx")));
    const fixture::ProgramRun probe = fixture::RunProgram(
        "ffprobe", {"-v", "error", "-select_streams", "v:0", "-show_entries",
                    "stream=width,height:format=duration", "-of", "default=noprint_wrappers=1:nokey=1",
                    file.string()});
    ASSERT_EQ(probe.exit, 0) << probe.err;
    std::istringstream values(probe.out);
    int width = 0, height = 0;
    double duration = 0;
    values >> width >> height >> duration;
    EXPECT_EQ(width, 1280);
    EXPECT_EQ(height, 360);
    EXPECT_NEAR(duration, seconds, 0.1);
}

TEST_F(ExportX, CancelInTheProgressBoxLeavesNoFile)
{
    OpenCard();
    ASSERT_TRUE(WaitFor([&] { return Controls().recordingBar->TotalSeconds() > 0; }));
    const fs::path folder = environment_->Root() / "out";
    fs::create_directories(folder);
    ExpectExportDialog(3, folder / "all.mp4");
    answerer_->ExpectBox(QMessageBox::Ok);
    QTest::keyClick(&Window(), Qt::Key_E, Qt::ControlModifier);
    CExportProgressDialog* progress = nullptr;
    ASSERT_TRUE(WaitFor([&] {
        progress = Window().findChild<CExportProgressDialog*>();
        return progress && progress->isVisible();
    }));
    auto* cancel = progress->findChild<QPushButton*>(QLatin1String(ExportProgressControl::Cancel));
    ASSERT_NE(cancel, nullptr);
    cancel->click();
    ASSERT_TRUE(WaitFor([&] { return answerer_->Pending() == 0; }, 120000));
    ASSERT_EQ(answerer_->SeenModals().size(), 2u);
    EXPECT_EQ(answerer_->SeenModals()[1].text.toStdString(), LoadAppString(357));
    EXPECT_FALSE(Window().ExportRunning());
    EXPECT_TRUE(fs::is_empty(folder));
}

} // namespace
