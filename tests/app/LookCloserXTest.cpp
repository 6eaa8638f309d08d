// Frame steps, the zoom into a video, the mirrored rear video and the swapped videos, in the whole
// window with real libVLC on the demo card (front: a test pattern whose colour band moves every
// frame, 15 frames a second, a keyframe every second; rear: colour bars).
#include "app/PlayingWindowFixture.h"

#include "settings/AppSettings.h"
#include "settings/AppText.h"
#include "ui/QocConfigDlg.h"
#include "widgets/FakeX11Input.h"
#include "widgets/VideoStatic.h"

#include <QApplication>
#include <QCheckBox>
#include <QImageReader>
#include <QMenu>
#include <QMessageBox>
#include <climits>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Pixels whose colours differ beyond a little noise: one frame of the pattern moves only its
// colour band, by a few shades.
constexpr int kFrameThreshold = 12;

class LookCloser : public PlayingWindow {
protected:
    QWidget& Pane(VideoSurface surface)
    {
        return *(surface == VideoSurface::Front ? Controls().frontVideo : Controls().rearVideo);
    }

    // The screen once libVLC has stopped drawing into the pane: four grabs in a row alike.
    QImage Settled(VideoSurface surface)
    {
        const QRect area = ScreenRect(Pane(surface));
        QImage last = GrabScreen();
        int alike = 0;
        WaitFor([&] {
            QImage now = GrabScreen();
            alike = ChangedPixels(now, last, area, kFrameThreshold) == 0 ? alike + 1 : 0;
            last = now;
            return alike >= 4;
        });
        return last;
    }

    int Changed(const QImage& a, const QImage& b, VideoSurface surface)
    {
        return ChangedPixels(a, b, ScreenRect(Pane(surface)), kFrameThreshold);
    }

    // Waits until the pane shows other pixels than before, then until they settle.
    QImage NextPicture(VideoSurface surface, const QImage& before)
    {
        EXPECT_TRUE(WaitFor([&] { return Changed(GrabScreen(), before, surface) > 0; }))
            << "the picture never changed";
        return Settled(surface);
    }

    // Both players paused (Space), then a seek to `seconds` of the first clip, waited for.
    void PauseAt(double seconds)
    {
        if (PlayerState(Front()) != libvlc_Paused)
            QTest::keyClick(&Window(), Qt::Key_Space);
        ASSERT_TRUE(WaitFor([&] {
            return PlayerState(Front()) == libvlc_Paused && PlayerState(Rear()) == libvlc_Paused;
        }));
        Window().Playback().SeekRecording(seconds);
        ASSERT_TRUE(WaitFor([&] { return !Window().Playback().SeekPending(); }));
    }

    // Where a fraction of the pane lies on the screen.
    QPoint At(VideoSurface surface, double x, double y)
    {
        const QRect r = ScreenRect(Pane(surface));
        return {r.left() + static_cast<int>(x * r.width()), r.top() + static_cast<int>(y * r.height())};
    }

    // The snapshot through the button, saved as PNG files in a folder of their own; the front
    // and rear pictures read back.
    std::pair<QImage, QImage> Snapshot(const std::string& name)
    {
        const fs::path folder = environment_->Root() / name;
        fs::create_directories(folder);
        answerer_->ExpectFile(QString::fromStdString((folder / "shot.png").string()));
        answerer_->ExpectBox(QMessageBox::Ok);
        const size_t seen = answerer_->SeenModals().size();
        Controls().snapshot->click();
        EXPECT_TRUE(WaitFor([&] { return answerer_->SeenModals().size() == seen + 2; }));
        return {QImage(QString::fromStdString((folder / "shot_f.png").string())),
                QImage(QString::fromStdString((folder / "shot_r.png").string()))};
    }

    CFakeX11Input input_;
};

// Mean difference per channel between the pane's pixels and those expected at each of them.
double MeanDifference(const QImage& screen, const QRect& area,
                      const std::function<QColor(int x, int y)>& expected)
{
    double sum = 0;
    int count = 0;
    for (int y = area.top() + 2; y < area.bottom() - 2; y += 2) {
        for (int x = area.left() + 2; x < area.right() - 2; x += 2) {
            const QColor p = screen.pixelColor(x, y);
            const QColor q = expected(x, y);
            sum += std::abs(p.red() - q.red()) + std::abs(p.green() - q.green()) +
                   std::abs(p.blue() - q.blue());
            ++count;
        }
    }
    return count ? sum / (3.0 * count) : 255;
}

// How far a zoomed grab is from the unzoomed one enlarged `scale` times around the pointer.
double EnlargementDifference(const QImage& zoomed, const QImage& whole, const QRect& area,
                             const QPoint& pointer, double scale)
{
    return MeanDifference(zoomed, area, [&](int x, int y) {
        const int sx = pointer.x() + static_cast<int>(std::lround((x - pointer.x()) / scale));
        const int sy = pointer.y() + static_cast<int>(std::lround((y - pointer.y()) / scale));
        return whole.pixelColor(sx, sy);
    });
}

bool Bluish(const QColor& c)
{
    return c.blue() > 120 && c.red() < 80 && c.green() < 80;
}

bool Greyish(const QColor& c)
{
    return c.red() > 120 && std::abs(c.red() - c.blue()) < 40 && std::abs(c.red() - c.green()) < 40;
}

} // namespace

// From a paused picture 15 "." steps each show a new frame of both videos, and the slider and the
// curve marker move one second (15 frames) on; "," shows one of the earlier frames again. Both
// players stay paused.
TEST_F(LookCloser, FrameStepsShowTheNextFramesAndGoBack)
{
    OpenCard();
    ASSERT_TRUE(WaitFor([&] { return times_->last >= 1000 && PlayerState(Rear()) == libvlc_Playing; }));
    QTest::keyClick(&Window(), Qt::Key_Space);
    ASSERT_TRUE(WaitFor([&] {
        return PlayerState(Front()) == libvlc_Paused && PlayerState(Rear()) == libvlc_Paused;
    }));
    std::vector<QImage> pictures{Settled(VideoSurface::Front)};
    const QImage rearBefore = Settled(VideoSurface::Rear);
    QTest::keyClick(&Window(), Qt::Key_Period);
    const double first = Controls().curve->Timeline().PlayTimeMs();
    pictures.push_back(NextPicture(VideoSurface::Front, pictures.back()));
    for (int step = 1; step < 15; ++step) {
        QTest::keyClick(&Window(), Qt::Key_Period);
        pictures.push_back(NextPicture(VideoSurface::Front, pictures.back()));
    }
    const double last = Controls().curve->Timeline().PlayTimeMs();
    EXPECT_NEAR(last - first, 14 * 1000.0 / 15, 1);
    EXPECT_NEAR(Controls().slider->value(), last * 1000 / PlayerLength(Front()), 1);
    EXPECT_GT(Changed(pictures.back(), rearBefore, VideoSurface::Rear), 0) << "the rear stepped too";
    EXPECT_EQ(PlayerState(Front()), libvlc_Paused);
    EXPECT_EQ(PlayerState(Rear()), libvlc_Paused);

    QTest::keyClick(&Window(), Qt::Key_Comma);
    const QImage back = NextPicture(VideoSurface::Front, pictures.back());
    EXPECT_NEAR(Controls().curve->Timeline().PlayTimeMs(), last - 1000.0 / 15, 1);
    int closest = INT_MAX;
    for (size_t i = 0; i + 1 < pictures.size(); ++i)
        closest = std::min(closest, Changed(back, pictures[i], VideoSurface::Front));
    EXPECT_LT(closest, 50) << "an earlier frame's pixels again";
    EXPECT_EQ(PlayerState(Front()), libvlc_Paused);
    EXPECT_EQ(PlayerState(Rear()), libvlc_Paused);

    QTest::keyClick(&Window(), Qt::Key_Space);
    EXPECT_TRUE(WaitFor([&] { return PlayerState(Front()) == libvlc_Playing; }))
        << "Space plays on";
}

// Three wheel notches over the front picture show the part under the pointer twice as large (the
// rear stays whole); a drag moves the zoomed picture and not the window; a snapshot is the whole
// frame; "0" shows the whole picture again.
TEST_F(LookCloser, TheWheelZoomsIntoOnePictureAroundThePointer)
{
    ASSERT_TRUE(input_.Ready());
    OpenCard();
    ASSERT_TRUE(WaitFor([&] { return times_->last >= 1000 && PlayerState(Rear()) == libvlc_Playing; }));
    PauseAt(5.0);
    const QImage whole = Settled(VideoSurface::Front);
    const QImage rearWhole = Settled(VideoSurface::Rear);
    const auto [wholeShot, rearShot] = Snapshot("whole");

    const QPoint pointer = At(VideoSurface::Front, 0.3, 0.4);
    input_.Wheel(pointer.x(), pointer.y(), 3);
    ASSERT_TRUE(WaitFor([&] { return Window().VideoZoomed(VideoSurface::Front); }));
    const QImage zoomed = NextPicture(VideoSurface::Front, whole);
    const QRect area = ScreenRect(Pane(VideoSurface::Front));
    const double atTwice = EnlargementDifference(zoomed, whole, area, pointer, 2.0);
    EXPECT_LT(atTwice, 20) << "the part under the pointer, twice as large";
    EXPECT_LT(atTwice, EnlargementDifference(zoomed, whole, area, pointer, 1.5) / 2);
    EXPECT_LT(atTwice, EnlargementDifference(zoomed, whole, area, pointer, 1.0) / 2);
    EXPECT_LT(Changed(GrabScreen(), rearWhole, VideoSurface::Rear), 50) << "the rear stays whole";

    const auto [zoomedShot, zoomedRearShot] = Snapshot("zoomed");
    EXPECT_EQ(zoomedShot.size(), QSize(640, 360));
    EXPECT_EQ(zoomedShot, wholeShot) << "the snapshot holds the whole frame";
    EXPECT_LT(Changed(Settled(VideoSurface::Front), zoomed, VideoSurface::Front), 50)
        << "the zoom stays after the snapshot";

    const QPoint windowAt = Window().pos();
    input_.Press(pointer.x(), pointer.y());
    for (int dx = 10; dx <= 60; dx += 10)
        input_.MoveTo(pointer.x() + dx, pointer.y());
    input_.Release(pointer.x() + 60, pointer.y());
    const QImage panned = NextPicture(VideoSurface::Front, zoomed);
    EXPECT_EQ(Window().pos(), windowAt) << "the drag moves the picture, not the window";
    EXPECT_GT(Changed(panned, zoomed, VideoSurface::Front), 1000);

    QTest::keyClick(&Window(), Qt::Key_0);
    EXPECT_FALSE(Window().VideoZoomed(VideoSurface::Front));
    EXPECT_LT(Changed(NextPicture(VideoSurface::Front, panned), whole, VideoSurface::Front), 50)
        << "the whole picture again";
}

// The zoom stays when the next clip of the recording plays and goes with another source.
TEST_F(LookCloser, TheZoomStaysWithTheRecordingAndGoesWithANewSource)
{
    ASSERT_TRUE(input_.Ready());
    OpenCard();
    const QPoint pointer = At(VideoSurface::Front, 0.5, 0.5);
    input_.Wheel(pointer.x(), pointer.y(), 3);
    ASSERT_TRUE(WaitFor([&] { return Window().VideoZoomed(VideoSurface::Front); }));
    Window().Playback().OnFileActivate(ClipIndex("MOVI0002F.MOV"));
    ASSERT_TRUE(WaitFor([&] { return MediaName(Front()) == "MOVI0002F.MOV" && times_->last > 500; }));
    const QImage next = Settled(VideoSurface::Front);
    EXPECT_TRUE(Window().VideoZoomed(VideoSurface::Front));
    // Twice as large: the pattern's wide colour bars fill most of the pane, its black and white
    // edges are cut off.
    const QRect area = ScreenRect(Pane(VideoSurface::Front));
    EXPECT_LT(CountPixels(next, area, [](const QColor& c) { return c.value() < 30; }),
              area.width() * area.height() / 50);

    window_->OpenAtStart(SourceKind::Folder, card_.string());
    EXPECT_TRUE(WaitFor([&] { return !Window().VideoZoomed(VideoSurface::Front); }));
}

// The setting mirrors the rear picture: its colour bars run from blue to grey, in the pane and in
// its snapshot; the front stays as it was.
TEST_F(LookCloser, TheMirrorSettingReversesTheRearBars)
{
    OpenCard();
    ASSERT_TRUE(WaitFor([&] { return times_->last >= 1000 && PlayerState(Rear()) == libvlc_Playing; }));
    const QPoint left = At(VideoSurface::Rear, 0.07, 0.3);
    const QPoint right = At(VideoSurface::Rear, 0.93, 0.3);
    QImage screen = Settled(VideoSurface::Rear);
    ASSERT_TRUE(Greyish(screen.pixelColor(left)) && Bluish(screen.pixelColor(right)));

    answerer_->ExpectDialog([](QDialog& dialog) {
        dialog.findChild<QCheckBox*>(QLatin1String(ConfigControl::MirrorRear))->setChecked(true);
        dialog.accept();
    });
    Controls().config->click();
    ASSERT_TRUE(WaitFor([&] {
        const QImage now = GrabScreen();
        return Bluish(now.pixelColor(left)) && Greyish(now.pixelColor(right));
    })) << "the rear bars run the other way";
    EXPECT_EQ(CAppSettings::Instance().ReadInt("UI", "MIRROR_REAR", 0), 1);
    EXPECT_TRUE(WaitFor([&] { return PlayerState(Rear()) == libvlc_Playing; }));

    const auto [front, rear] = Snapshot("mirrored");
    ASSERT_EQ(rear.size(), QSize(480, 270));
    EXPECT_TRUE(Bluish(rear.pixelColor(30, 80)) && Greyish(rear.pixelColor(450, 80)))
        << "the rear snapshot is mirrored";
    EXPECT_TRUE(Greyish(front.pixelColor(600, 100)) || front.pixelColor(600, 100).value() > 200)
        << "the front snapshot is not (white on its right)";
}

// The video's context menu swaps the places of the two videos, and swaps them back.
TEST_F(LookCloser, TheContextMenuSwapsTheVideos)
{
    ASSERT_TRUE(input_.Ready());
    OpenCard();
    const int frontLeft = Pane(VideoSurface::Front).x();
    const int rearLeft = Pane(VideoSurface::Rear).x();
    ASSERT_LT(frontLeft, rearLeft);
    const QString swap = QString::fromStdString(LoadAppString(372));
    QTimer chooser;
    QObject::connect(&chooser, &QTimer::timeout, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (QAction* action : menu->actions()) {
                if (action->text() != swap)
                    continue;
                action->trigger();
                menu->close();
            }
        }
    });
    chooser.start(50);
    for (const bool swapped : {true, false}) {
        const QPoint at = At(VideoSurface::Front, 0.5, 0.5);
        input_.RightClick(at.x(), at.y());
        ASSERT_TRUE(WaitFor([&] { return Window().VideosSwapped() == swapped; }));
        EXPECT_EQ(Pane(VideoSurface::Front).x() > Pane(VideoSurface::Rear).x(), swapped);
        EXPECT_EQ(CAppSettings::Instance().ReadInt("UI", "SWAP_VIDEOS", -1), swapped ? 1 : 0);
    }
}
