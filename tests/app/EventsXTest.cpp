// Events in the whole window: real libVLC plays the demo card, whose first recording holds one
// event (the hard brake 9 s into MOVG0003, 41 s into the recording); N and P jump, the curve and
// the map mark it, and the threshold setting changes what is found.
#include "app/PlayingWindowFixture.h"
#include "settings/AppSettings.h"
#include "settings/AppText.h"
#include "ui/QorGroupListCtrl.h"
#include "ui/QocConfigDlg.h"
#include "widgets/RecordingBar.h"

#include <QComboBox>
#include <QPushButton>
#include <cmath>

namespace {

class EventsX : public PlayingWindow {
protected:
    // Waits until the events of the listed clips are known; how many.
    size_t KnownEvents()
    {
        EXPECT_TRUE(WaitFor([&] { return Window().Events().Known(); }));
        return Window().Events().Events().size();
    }

    // The braking symbol's orange near a point of the screen grab.
    static int OrangeNear(const QImage& grab, QPoint at, int reach)
    {
        return CountPixels(grab, QRect(at - QPoint(reach, reach), QSize(2 * reach + 1, 2 * reach + 1)),
                           [](const QColor& c) {
                               return std::abs(c.red() - 0xf0) < 40 && std::abs(c.green() - 0x8c) < 40 &&
                                      c.blue() < 60;
                           });
    }
};

TEST_F(EventsX, NPlaysFromFiveSecondsBeforeTheBrakeAndPGoesBack)
{
    OpenCard();
    ASSERT_EQ(KnownEvents(), 4u);
    ASSERT_EQ(Window().Events().ShownRecordingEvents().size(), 1u);

    QTest::keyClick(&Window(), Qt::Key_N);
    // 41 s - 5 s = 36 s of the recording: 4 s into MOVG0003.
    ASSERT_TRUE(WaitForPlayFrom("MOVG0003F.MOV", 3500))
        << MediaName(Front()) << " at " << times_->last;
    EXPECT_LE(PlayerTime(Front()), 6000);
    EXPECT_EQ(MediaName(Rear()), "MOVG0003R.MOV");

    // No event before it: P (here its button) goes back to the recording's start.
    ASSERT_TRUE(Controls().previousEvent->isVisible());
    EXPECT_EQ(Controls().previousEvent->accessibleName().toStdString(), LoadAppString(307));
    QTest::mouseClick(Controls().previousEvent, Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] {
        return MediaName(Front()) == "MOVI0001F.MOV" && PlayerState(Front()) == libvlc_Playing &&
               !Window().Playback().OpenPending() && !Window().Playback().SeekPending() &&
               times_->count > 0 && times_->last < 3000;
    })) << MediaName(Front()) << " at " << times_->last;
}

TEST_F(EventsX, TheBrakeIsMarkedOnTheCurveTheMapAndTheBarInOneGrab)
{
    OpenCard();
    ASSERT_EQ(KnownEvents(), 4u);
    QTest::keyClick(&Window(), Qt::Key_N);
    ASSERT_TRUE(WaitForPlayFrom("MOVG0003F.MOV", 3500));
    ASSERT_EQ(Controls().curve->Events().size(), 1u);
    EXPECT_EQ(Controls().curve->Events()[0].event.kind, EventKind::HardBraking);
    EXPECT_EQ(Controls().curve->Events()[0].event.timeMs, 9000);
    EXPECT_FALSE(Controls().curve->Events()[0].tip.isEmpty());
    ASSERT_EQ(Controls().recordingBar->Events().size(), 1u);
    ASSERT_EQ(Controls().slider->Events().size(), 1u);
    EXPECT_EQ(Controls().recordingBar->EventAt(static_cast<int>(Controls().recordingBar->width() * 41.0 / 48.0)),
              &Controls().recordingBar->Events()[0]);
    const QString groupTip = Controls().groupList->item(0, 0)->toolTip();
    EXPECT_TRUE(groupTip.contains(QString::fromStdString(LoadAppString(304)))) << groupTip.toStdString();
    const QString twoEvents = QString::fromStdString(LoadAppString(305)).replace("%d", "2");
    EXPECT_TRUE(Controls().groupList->item(2, 0)->toolTip().contains(twoEvents))
        << Controls().groupList->item(2, 0)->toolTip().toStdString();

    QVariantList marks;
    ASSERT_TRUE(WaitFor([&] {
        marks = Evaluate(QStringLiteral("recordingEvents.snapshot()")).toList();
        return marks.size() == 1;
    })) << marks.size();
    const QVariantMap mark = marks[0].toMap();
    EXPECT_EQ(mark.value("kind").toInt(), static_cast<int>(EventKind::HardBraking));
    EXPECT_NEAR(mark.value("at").toList()[0].toDouble(), 48.2032, 0.001);
    // The map follows the play position; put the mark in view for the grab.
    Evaluate(QStringLiteral("velmorMap.setCenter(recordingEvents.snapshot()[0].at)"));
    const QVariantList centre =
        Evaluate(QStringLiteral("recordingEvents.snapshot()[0].centre")).toList();
    ASSERT_EQ(centre.size(), 2);
    QWidget* page = Window().MapView()->WebView();
    const QPoint onMap = page->mapToGlobal(
        QPoint(static_cast<int>(centre[0].toDouble()), static_cast<int>(centre[1].toDouble())));

    const CGSensorCtrl& curve = *Controls().curve;
    const PixelRect plot = curve.PlotRect();
    const int x = plot.left + static_cast<int>(plot.Width() * 9000.0 / 16000.0);
    const QPoint onCurve = curve.mapToGlobal(QPoint(x, plot.top + 6));
    const QPoint onBar = Controls().recordingBar->mapToGlobal(
        QPoint(static_cast<int>(Controls().recordingBar->width() * 41.0 / 48.0),
               Controls().recordingBar->height() / 2));

    // The map may be moved by the play position between the script and the grab: try again.
    bool seen = false;
    for (int attempt = 0; attempt < 5 && !seen; ++attempt) {
        Evaluate(QStringLiteral("velmorMap.setCenter(recordingEvents.snapshot()[0].at)"));
        QTest::qWait(200);
        const QImage grab = GrabScreen();
        seen = OrangeNear(grab, onCurve, 4) > 4 && OrangeNear(grab, onMap, 6) > 8 &&
               OrangeNear(grab, onBar, 3) > 2;
        if (attempt == 4) {
            EXPECT_GT(OrangeNear(grab, onCurve, 4), 4) << "curve";
            EXPECT_GT(OrangeNear(grab, onMap, 6), 8) << "map";
            EXPECT_GT(OrangeNear(grab, onBar, 3), 2) << "bar";
        }
    }
    EXPECT_TRUE(seen);
}

TEST_F(EventsX, TheThresholdSettingChangesTheEventsFound)
{
    OpenCard();
    ASSERT_EQ(KnownEvents(), 4u);
    answerer_->ExpectDialog([](QDialog& dialog) {
        auto* threshold = dialog.findChild<QComboBox*>(ConfigControl::ShockThreshold);
        auto* ok = dialog.findChild<QPushButton*>(ConfigControl::Ok);
        if (!threshold || !ok) {
            dialog.reject();
            return;
        }
        threshold->setCurrentIndex(threshold->findData(15)); // 1.5 G: the bump is no shock
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    QTest::mouseClick(Controls().config, Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return answerer_->Pending() == 0; }));
    EXPECT_DOUBLE_EQ(Window().Events().ThresholdG(), 1.5);
    EXPECT_EQ(KnownEvents(), 3u);
    EXPECT_EQ(CAppSettings::Instance().ReadInt(SettingsKey::Ui, SettingsKey::ShockThreshold, 0), 15);
}

} // namespace
