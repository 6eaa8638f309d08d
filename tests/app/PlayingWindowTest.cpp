// The main window playing a copy of the demo card on a real X server: real libVLC in both panes,
// the real map page, and the telemetry widgets following the picture.
#include "app/PlayingWindowFixture.h"
#include "ui/MediaOpenDialog.h"
#include "widgets/PrivateMessageEvent.h"
#include "widgets/VideoSlider.h"
#include "widgets/VideoStatic.h"

#include <QAbstractButton>
#include <QFile>
#include <QFileDialog>
#include <QImageReader>
#include <QLineEdit>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTest>
#include <set>

namespace fs = std::filesystem;

namespace {

TEST_F(PlayingWindow, OpenedFolderPlaysTheFirstPairFrontAndRear)
{
    answerer_->ExpectDialog([&](QDialog& dialog) {
        dialog.findChild<QAbstractButton*>(MediaOpenControl::FolderRadio)->click();
        dialog.findChild<QLineEdit*>(MediaOpenControl::FolderEdit)->setText(QString::fromStdString(card_.string()));
        dialog.findChild<QAbstractButton*>(MediaOpenControl::Ok)->click();
    });
    Controls().open->click();
    ASSERT_EQ(answerer_->SeenModals().size(), 1u);
    EXPECT_EQ(answerer_->SeenModals()[0].className, "CMediaOpenDialog");

    ASSERT_TRUE(WaitFor([&] {
        return PlayerState(Front()) == libvlc_Playing && PlayerState(Rear()) == libvlc_Playing;
    })) << MediaName(Front()) << " " << MediaName(Rear());
    EXPECT_EQ(MediaName(Front()), "MOVI0001F.MOV");
    EXPECT_EQ(MediaName(Rear()), "MOVI0001R.MOV");
    EXPECT_EQ(Window().Playback().LastFrontPath(), Clip("DCIM/MOVIE/MOVI0001F.MOV").string());
    EXPECT_EQ(Window().Playback().OpenedSourceKind(), SourceKind::Folder);
    EXPECT_EQ(Window().Library().CurrentClip(), 0);
    EXPECT_EQ(Window().Library().Clips().size(), 14u);
}

TEST_F(PlayingWindow, TelemetryFollowsThePlayTime)
{
    const ClipGps gps = ReadClipGps(Clip("DCIM/MOVIE/MOVI0001F.MOV"));
    ASSERT_TRUE(gps.ok);
    OpenCard();

    std::set<int64_t> seconds;
    FollowPlayTime(gps, 3500, [&](int64_t t) { seconds.insert(t / 1000); });
    EXPECT_GE(seconds.size(), 4u) << "records 0 to 3 were all shown";

    // Paused, the map's marker stands at the record of the last play time shown.
    Controls().play->click();
    ASSERT_TRUE(WaitFor([&] { return PlayerState(Front()) == libvlc_Paused; }));
    int64_t shown = -1;
    QVariantList marker;
    ASSERT_TRUE(WaitFor([&] {
        shown = times_->last;
        marker = MapMarker();
        return times_->last == shown;
    }));
    ASSERT_NE(RecordAt(gps, shown), nullptr);
    EXPECT_TRUE(SameDegrees(marker, *RecordAt(gps, shown)))
        << "marker " << marker.value(0).toDouble() << "," << marker.value(1).toDouble() << " at "
        << shown << " ms";
    EXPECT_TRUE(TelemetryMismatch(gps, shown).empty()) << TelemetryMismatch(gps, shown);
}

// The folder opened again: in the call that switches the source, before its first clip starts,
// everything that showed the old clip is cleared, and then the first clip shows its own.
TEST_F(PlayingWindow, AReopenedFolderShowsNothingOfTheOldClipBeforeItsFirstClipStarts)
{
    OpenCard();
    ASSERT_TRUE(WaitFor([&] {
        return times_->last > 3000 && Controls().speed->ShowSpeed() && !MapMarker().isEmpty();
    }));
    ASSERT_GT(Controls().slider->value(), 0);

    Window().OpenAtStart(SourceKind::Folder, card_.string());
    const std::uint32_t waiting = Window().Playback().FrontGeneration();
    // The folder is read on the background thread: its clips are not back yet, the old ones gone.
    EXPECT_TRUE(Window().FileWorkRunning());
    EXPECT_TRUE(Window().Library().Clips().empty());
    EXPECT_EQ(Controls().slider->value(), 0);
    EXPECT_FALSE(Controls().speed->ShowSpeed());
    EXPECT_EQ(Controls().compass->FrameIndex(), 0u);
    EXPECT_FALSE(Controls().gps->InColour());
    EXPECT_TRUE(Controls().curve->Samples().empty());
    EXPECT_TRUE(Controls().curve->Stopped());
    const QVariantMap map =
        Evaluate(QStringLiteral("Object.assign(velmorMap.snapshot(), recording.snapshot())")).toMap();
    // The snapshot was taken before this check: a first clip still waiting had not drawn yet.
    if (Window().Playback().FrontGeneration() == waiting) {
        EXPECT_TRUE(map.value("route").toList().isEmpty());
        EXPECT_TRUE(map.value("driven").toList().isEmpty());
        EXPECT_TRUE(map.value("marker").isNull());
    }

    ASSERT_TRUE(WaitFor([&] {
        return Window().Library().CurrentClip() == 0 && PlayerState(Front()) == libvlc_Playing &&
               !MapMarker().isEmpty() && Controls().speed->ShowSpeed();
    }));
    EXPECT_EQ(Window().Library().Clips().size(), 14u);
    EXPECT_FALSE(Controls().curve->Samples().empty());
    EXPECT_FALSE(Evaluate(QStringLiteral("recording.snapshot().route")).toList().isEmpty());
}

TEST_F(PlayingWindow, SeekToThreeQuartersLandsAndTheSliderNeverFallsBack)
{
    const ClipGps gps = ReadClipGps(Clip("DCIM/MOVIE/MOVI0001F.MOV"));
    ASSERT_TRUE(gps.ok);
    OpenCard();
    ASSERT_TRUE(WaitFor([&] { return times_->last >= 1000; }));

    const int64_t length = PlayerLength(Front());
    ASSERT_GT(length, 10000);
    const int64_t target = 750 * (length / 1000);
    std::vector<int> positions;
    QObject::connect(Controls().slider, &QAbstractSlider::valueChanged,
                     [&](int value) { positions.push_back(value); });
    Controls().slider->setSliderPosition(750);
    positions.clear();
    SendPrivateMessage(&Window(), UM_SEEK);
    // The telemetry of the target is shown at once.
    EXPECT_EQ(Controls().speed->SpeedKmh(), RecordAt(gps, target)->speed);
    EXPECT_EQ(Controls().curve->Timeline().PlayTimeMs(), static_cast<double>(target));

    ASSERT_TRUE(WaitFor([&] { return times_->last >= target + 1500; }))
        << "the play time stopped at " << times_->last;
    EXPECT_GE(PlayerTime(Rear()), target) << "the rear player seeks too";
    ASSERT_FALSE(positions.empty());
    for (size_t i = 0; i < positions.size(); ++i) {
        EXPECT_GE(positions[i], 740) << "slider position " << i << " after the seek";
        if (i > 0) {
            EXPECT_GE(positions[i], positions[i - 1]) << "slider position " << i << " after the seek";
        }
    }
    EXPECT_TRUE(TelemetryMismatch(gps, times_->last).empty()) << TelemetryMismatch(gps, times_->last);
}

// Fifty clicks on the slider in a row, each waited for until the play goes on from its target:
// between two clicks the thumb never moves back by more than 2 % of the slider's range (a late
// time event of the old position used to throw it back for a moment).
TEST_F(PlayingWindow, FiftyClickSeeksInARowNeverThrowTheThumbBack)
{
    OpenCard();
    ASSERT_TRUE(WaitFor([&] { return times_->last >= 1000; }));
    const int64_t length = PlayerLength(Front());
    ASSERT_GT(length, 10000);
    CVideoSlider* slider = Controls().slider;
    std::vector<int> values;
    std::set<size_t> byClick;  // indices of the values the clicks themselves set
    QObject::connect(slider, &QAbstractSlider::valueChanged,
                     [&](int value) { values.push_back(value); });
    for (int i = 0; i < 50; ++i) {
        const int position = 100 + (i * 137) % 600;  // 10 % to 70 % of the clip
        const size_t before = values.size();
        QTest::mouseClick(slider, Qt::LeftButton, {},
                          QPoint(position * slider->width() / 1000, slider->height() / 2));
        for (size_t k = before; k < values.size(); ++k)
            byClick.insert(k);
        const int64_t target = static_cast<int64_t>(slider->sliderPosition()) * (length / 1000);
        ASSERT_TRUE(WaitFor([&] {
            return times_->last >= target + 500 && times_->last <= target + 3000;
        })) << "click " << i << ": the play time stays at " << times_->last;
    }
    for (size_t k = 1; k < values.size(); ++k) {
        if (!byClick.count(k)) {
            EXPECT_GE(values[k], values[k - 1] - 20) << "thumb sample " << k;
        }
    }
}

// The card played through at 4.0x: pairs in order with the rear file behind, the AVI clips on
// their own, and the wrap back to the first clip, at the chosen speed all along.
TEST_F(PlayingWindow, AtFourTimesTheClipsFollowInPairsAndWrapToTheFirst)
{
    OpenCard();
    // At 1.0x no speed label; at 4.0x both pictures carry it.
    EXPECT_FALSE(MarqueeShown(Front()) || MarqueeShown(Rear()));
    PlayAtFourTimes();
    EXPECT_TRUE(WaitFor([&] { return MarqueeShown(Front()) && MarqueeShown(Rear()); }));

    std::vector<std::string> fronts{"MOVI0001F.MOV"};
    std::vector<std::string> rears{"MOVI0001R.MOV"};
    std::vector<std::string> faults;
    const bool wrapped = WaitFor(
        [&] {
            const std::string front = MediaName(Front());
            const std::string rear = MediaName(Rear());
            if (front.size() > 5 && front.compare(front.size() - 5, 5, "R.MOV") == 0)
                faults.push_back("the front player plays " + front);
            if (fronts.back() != front)
                fronts.push_back(front);
            if (rears.back() != rear)
                rears.push_back(rear);
            if (PlayerState(Rear()) == libvlc_Playing && PlayerRate(Rear()) != 4.0f)
                faults.push_back(rear + " plays at " + std::to_string(PlayerRate(Rear())));
            if (PlayerState(Front()) == libvlc_Playing && PlayerRate(Front()) != 4.0f)
                faults.push_back(front + " plays at " + std::to_string(PlayerRate(Front())));
            return !faults.empty() || (fronts.size() >= 9 && rears.size() >= 8 &&
                                       PlayerState(Rear()) == libvlc_Playing);
        },
        150000);
    for (const std::string& fault : faults)
        ADD_FAILURE() << fault;
    ASSERT_TRUE(wrapped);
    EXPECT_EQ(fronts, (std::vector<std::string>{"MOVI0001F.MOV", "MOVI0002F.MOV", "MOVG0003F.MOV",
                                                "MOVI0004F.MOV", "MOVI0005F.MOV", "MOVI0006F.MOV",
                                                "FILE0007.AVI", "FILE0008.AVI", "MOVI0001F.MOV"}));
    EXPECT_EQ(rears, (std::vector<std::string>{"MOVI0001R.MOV", "MOVI0002R.MOV", "MOVG0003R.MOV",
                                               "MOVI0004R.MOV", "MOVI0005R.MOV", "MOVI0006R.MOV",
                                               "", "MOVI0001R.MOV"}));
    EXPECT_EQ(Window().Library().CurrentClip(), 0);
    // After the wrap both pictures still carry the speed label of the rate they run at.
    // (Checked before the next clip's start writes the label again.)
    WaitFor([&] {
        return (MarqueeShown(Front()) && MarqueeShown(Rear())) || MediaName(Front()) != "MOVI0001F.MOV";
    });
    EXPECT_EQ(MediaName(Front()), "MOVI0001F.MOV");
    EXPECT_TRUE(MarqueeShown(Front()) && MarqueeShown(Rear()))
        << "speed label shown: front " << MarqueeShown(Front()) << ", rear " << MarqueeShown(Rear());
    EXPECT_EQ(PlayerRate(Rear()), 4.0f);
}

TEST_F(PlayingWindow, LoopOffHoldsAPausedPictureInBothPlayers)
{
    OpenCard();
    const QRect front = ScreenRect(*Controls().frontVideo).adjusted(4, 4, -4, -4);
    const QRect rear = ScreenRect(*Controls().rearVideo).adjusted(4, 4, -4, -4);
    // The pictures of the first second, paused to grab them.
    Controls().play->click();
    ASSERT_TRUE(WaitFor([&] {
        return PlayerState(Front()) == libvlc_Paused && PlayerState(Rear()) == libvlc_Paused;
    }));
    ASSERT_LT(PlayerTime(Front()), 1000);
    QImage start;
    ASSERT_TRUE(WaitFor([&] {
        start = GrabScreen();
        return CountPixels(start, front, Colourful) > front.width() * front.height() / 4 &&
               CountPixels(start, rear, Colourful) > rear.width() * rear.height() / 4;
    })) << "no picture in the panes";
    Controls().play->click();
    Controls().loop->click();
    ASSERT_FALSE(Window().Playback().AutoPlayNext());
    PlayAtFourTimes();

    // The clip ends: both players go back to its start and hold it. Each is paused at its first
    // time past 0, which a loaded machine may report a little after the first second: the held
    // pictures are those of the first seconds, not necessarily the very frame grabbed above.
    ASSERT_TRUE(WaitFor([&] { return times_->last >= 8000; }));
    ASSERT_TRUE(WaitFor([&] {
        return PlayerState(Front()) == libvlc_Paused && PlayerState(Rear()) == libvlc_Paused &&
               PlayerTime(Front()) < 2000 && PlayerTime(Rear()) < 2000;
    })) << "states " << PlayerState(Front()) << " " << PlayerState(Rear()) << ", times "
        << PlayerTime(Front()) << " " << PlayerTime(Rear());
    EXPECT_EQ(MediaName(Front()), "MOVI0001F.MOV");
    EXPECT_EQ(MediaName(Rear()), "MOVI0001R.MOV");
    EXPECT_LT(Controls().slider->value(), 2000 * 1000 / PlayerLength(Front()));
    // The picture on screen is a picture of the clip, not a black or torn pane.
    QImage held;
    ASSERT_TRUE(WaitFor([&] {
        held = GrabScreen();
        return CountPixels(held, front, Colourful) > front.width() * front.height() / 4 &&
               CountPixels(held, rear, Colourful) > rear.width() * rear.height() / 4;
    }));
    // Held: a while later the same pictures, still paused.
    QTest::qWait(1000);
    const QImage later = GrabScreen();
    EXPECT_EQ(ChangedPixels(held, later, front), 0);
    EXPECT_EQ(ChangedPixels(held, later, rear), 0);
    EXPECT_EQ(PlayerState(Front()), libvlc_Paused);
    EXPECT_EQ(PlayerState(Rear()), libvlc_Paused);
}

bool IsJpegFile(const fs::path& path, QSize& size)
{
    QFile file(QString::fromStdString(path.string()));
    if (!file.open(QIODevice::ReadOnly) || !file.read(3).startsWith("\xFF\xD8\xFF"))
        return false;
    file.close();
    QImageReader reader(QString::fromStdString(path.string()));
    size = reader.size();
    return reader.format() == "jpeg";
}

TEST_F(PlayingWindow, SnapshotsWriteJpegFilesAtTheClipSizes)
{
    OpenCard();
    ASSERT_TRUE(WaitFor([&] { return times_->last >= 1000 && PlayerState(Rear()) == libvlc_Playing; }));
    const fs::path folder = environment_->Root() / "shots";
    fs::create_directories(folder);
    const QString chosen = QString::fromStdString((folder / "view.jpg").string());
    answerer_->ExpectFile(chosen);
    answerer_->ExpectBox(QMessageBox::Ok);
    Controls().snapshot->click();

    ASSERT_TRUE(WaitFor([&] { return answerer_->SeenModals().size() == 2; }));
    EXPECT_EQ(answerer_->SeenModals()[0].className, "QFileDialog");
    EXPECT_EQ(answerer_->SeenModals()[1].text.toStdString(),
              "Snapshot saved:\n" + (folder / "view_f.jpg").string() + "\n" +
                  (folder / "view_r.jpg").string())
        << "the box names the files written, once they are there";
    QSize size;
    EXPECT_TRUE(IsJpegFile(folder / "view_f.jpg", size));
    EXPECT_EQ(size, QSize(640, 360));
    EXPECT_TRUE(IsJpegFile(folder / "view_r.jpg", size));
    EXPECT_EQ(size, QSize(480, 270));
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder))
        ++files;
    EXPECT_EQ(files, 2u) << "nothing else is left in the folder";
    // Both players play on.
    EXPECT_TRUE(WaitFor([&] {
        return PlayerState(Front()) == libvlc_Playing && PlayerState(Rear()) == libvlc_Playing;
    }));
}

// The save dialog opens in the pictures folder with the clip and the play time as the name. The
// folder chosen there is gone before libVLC writes (a card pulled): after the wait the box says
// that neither file was saved, and nothing is left anywhere.
TEST_F(PlayingWindow, ASnapshotWhoseFolderIsGoneSaysSoAfterTheWait)
{
    const fs::path pictures = environment_->Home() / "Pictures";
    fs::create_directories(pictures);
    OpenCard();
    ASSERT_TRUE(WaitFor([&] { return times_->last >= 1000 && PlayerState(Rear()) == libvlc_Playing; }));
    const fs::path folder = environment_->Root() / "pulled";
    fs::create_directories(folder);
    QString shownFolder;
    QString suggested;
    answerer_->ExpectDialog([&](QDialog& dialog) {
        auto* files = qobject_cast<QFileDialog*>(&dialog);
        auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!files || !name) {
            dialog.reject();
            return;
        }
        shownFolder = files->directory().absolutePath();
        suggested = name->text();
        files->setDirectory(QString::fromStdString(folder.string()));
        name->setText(QStringLiteral("shot.jpg"));
        fs::remove_all(folder);
        dialog.accept();
    });
    answerer_->ExpectBox(QMessageBox::Ok);
    Controls().snapshot->click();

    ASSERT_TRUE(WaitFor([&] { return answerer_->SeenModals().size() == 2; }));
    EXPECT_EQ(shownFolder.toStdString(), pictures.string());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^MOVI0001_00-0[0-9]$")).match(suggested).hasMatch())
        << suggested.toStdString();
    const auto& box = answerer_->SeenModals()[1];
    EXPECT_EQ(box.caption, "Warning");
    EXPECT_EQ(box.text.toStdString(),
              "The snapshot could not be saved as\n" + (folder / "shot_f.jpg").string() + "\n\n" +
                  "The snapshot could not be saved as\n" + (folder / "shot_r.jpg").string());
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_TRUE(fs::is_empty(pictures));
}

// MOVI0005 has no fix from 3 s to 7.5 s (a tunnel).
TEST_F(PlayingWindow, InTheTunnelTheGpsIsGreyAndTheMarkerStays)
{
    const ClipGps gps = ReadClipGps(Clip("DCIM/MOVIEF/MOVI0005F.MOV"));
    ASSERT_TRUE(gps.ok);
    OpenCard();
    const int index = ClipIndex("MOVI0005F.MOV");
    ASSERT_GE(index, 0);
    const size_t firstOfClip = times_->all.size();
    SendPrivateMessage(&Window(), UM_FILE_ACTIVATE, static_cast<uintptr_t>(index));
    ASSERT_TRUE(WaitFor([&] {
        return MediaName(Front()) == "MOVI0005F.MOV" && MediaName(Rear()) == "MOVI0005R.MOV" &&
               times_->all.size() > firstOfClip;
    }));

    auto inTunnel = [&](int64_t t) { return RecordAt(gps, t) && !RecordAt(gps, t)->IsValidFix(); };
    std::vector<QVariantList> markers;
    std::vector<int64_t> markerTimes;
    FollowPlayTime(gps, 8000, [&](int64_t t) {
        // The marker read back twice inside the tunnel, at least a second apart.
        if (!inTunnel(t) || (!markerTimes.empty() && t < markerTimes.back() + 1000) ||
            markers.size() == 2 || t > 6500)
            return;
        const QVariantList marker = MapMarker();
        if (inTunnel(times_->last)) {
            markers.push_back(marker);
            markerTimes.push_back(t);
        }
    });
    ASSERT_EQ(markers.size(), 2u) << "the marker read inside the tunnel";
    EXPECT_EQ(markers[0], markers[1]) << "the marker moved without a fix";
    // It stands where the last fix before the tunnel put it.
    int64_t lastFix = -1;
    for (size_t i = firstOfClip; i < times_->all.size() && times_->all[i] < markerTimes[0]; ++i) {
        if (!inTunnel(times_->all[i]))
            lastFix = times_->all[i];
    }
    ASSERT_GE(lastFix, 0);
    EXPECT_TRUE(SameDegrees(markers[0], *RecordAt(gps, lastFix)))
        << "marker " << markers[0].value(0).toDouble() << "," << markers[0].value(1).toDouble()
        << ", last fix shown at " << lastFix << " ms";
}

bool RouteColour(const QColor& c)
{
    // The blues and cyans of the speed scale up to 60 km/h over any light background.
    return c.blue() - c.red() > 80 && c.green() > c.red();
}

TEST_F(PlayingWindow, OneGrabShowsBothPicturesAndTheRouteAndLaterBothMoved)
{
    std::vector<GpsSample> recording;
    for (const char* clip : {"DCIM/MOVIE/MOVI0001F.MOV", "DCIM/MOVIE/MOVI0002F.MOV",
                             "DCIM/MOVIE/MOVG0003F.MOV"}) {
        const ClipGps gps = ReadClipGps(Clip(clip));
        ASSERT_TRUE(gps.ok) << clip;
        recording.insert(recording.end(), gps.records.begin(), gps.records.end());
    }
    OpenCard();
    const QRect front = ScreenRect(*Controls().frontVideo).adjusted(4, 4, -4, -4);
    const QRect rear = ScreenRect(*Controls().rearVideo).adjusted(4, 4, -4, -4);
    const QRect map = ScreenRect(*Window().MapView());
    QImage first;
    ASSERT_TRUE(WaitFor([&] {
        first = GrabScreen();
        return CountPixels(first, front, Colourful) > front.width() * front.height() / 4 &&
               CountPixels(first, rear, Colourful) > rear.width() * rear.height() / 4 &&
               CountPixels(first, map, RouteColour) > 200;
    })) << "front " << CountPixels(first, front, Colourful) << ", rear "
        << CountPixels(first, rear, Colourful) << ", route " << CountPixels(first, map, RouteColour);

    // The route drawn is the whole recording's: its three clips' 48 fixes, pairs counted once.
    const QVariantList route = Evaluate(QStringLiteral("recording.snapshot().route")).toList();
    EXPECT_EQ(route.size(), 48);
    for (const QVariant& point : route) {
        bool onClip = false;
        for (const GpsSample& record : recording)
            onClip = onClip || SameDegrees(point.toList(), record);
        EXPECT_TRUE(onClip) << point.toList().value(0).toDouble() << ","
                            << point.toList().value(1).toDouble();
    }

    QImage later;
    EXPECT_TRUE(WaitFor([&] {
        later = GrabScreen();
        return ChangedPixels(first, later, front) > 50 && ChangedPixels(first, later, rear) > 50;
    })) << "changed pixels: front " << ChangedPixels(first, later, front) << ", rear "
        << ChangedPixels(first, later, rear);
    EXPECT_EQ(MediaName(Front()), "MOVI0001F.MOV");
}

} // namespace
