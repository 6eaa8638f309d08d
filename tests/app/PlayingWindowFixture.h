#pragma once

// A shown main window with real libVLC, the real map page and a fresh copy of the demo card,
// and the checks the playing-window tests share.
#include "app/PlayingWindowSupport.h"
#include "app/QorDlg.h"
#include "app/WindowTestEnvironment.h"
#include "library/ClipLibrary.h"
#include "map/HtmlMapDlg.h"
#include "playback/IVideoPlayer.h"
#include "playback/PlaybackControl.h"
#include "support/DemoCard.h"
#include "support/ModalAnswerer.h"
#include "widgets/GSensorCtrl.h"
#include "widgets/GdipButton.h"
#include "widgets/PngCompassStatic.h"
#include "widgets/PngStatic.h"
#include "widgets/SpeedLabelStatic.h"
#include "widgets/VideoSlider.h"

#include <QTest>
#include <QVariant>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>

inline constexpr int kTimeoutMs = 60000;

class PlayingWindow : public testing::Test {
protected:
    void SetUp() override
    {
        environment_ = std::make_unique<WindowTestEnvironment>();
        card_ = environment_->Root() / "card";
        ASSERT_NO_THROW(CopyDemoCard(card_)) << "the demo card could not be built";
        answerer_ = std::make_unique<CModalAnswerer>();
        watchdog_ = std::make_unique<UiWatchdog>(60);
        window_ = std::make_unique<CQorDlg>();
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        ASSERT_TRUE(QTest::qWaitFor([&] { return window_->VideoPanesReady(); }, kTimeoutMs));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return window_->MapView() && window_->MapView()->IsPageLoaded(); }, kTimeoutMs));
        ASSERT_TRUE(Window().FrontPlayer().IsLoaded() && Window().RearPlayer().IsLoaded());
        times_ = std::make_unique<TimeMessages>(*window_);
    }

    void TearDown() override
    {
        times_.reset();
        if (window_)
            window_->close();
        window_.reset();
        if (answerer_) {
            for (const auto& box : answerer_->Unexpected())
                ADD_FAILURE() << "unexpected " << box.className.toStdString() << ": "
                              << box.text.toStdString();
        }
        answerer_.reset();
        watchdog_.reset();
        environment_.reset();
    }

    CQorDlg& Window() { return *window_; }
    const MainWindowControls& Controls() { return window_->Controls(); }
    IVideoPlayer& Front() { return window_->FrontPlayer(); }
    IVideoPlayer& Rear() { return window_->RearPlayer(); }
    std::filesystem::path Clip(const std::string& subPath) const { return card_ / subPath; }

    static bool WaitFor(const std::function<bool()>& done, int timeoutMs = kTimeoutMs)
    {
        return QTest::qWaitFor(done, timeoutMs);
    }

    // The card opened as a folder (as the command line opens it); returns once the first clip
    // plays with its time running.
    void OpenCard()
    {
        window_->OpenAtStart(SourceKind::Folder, card_.string());
        ASSERT_TRUE(WaitFor([&] {
            return MediaName(Front()) == "MOVI0001F.MOV" && PlayerState(Front()) == libvlc_Playing &&
                   times_->count > 0;
        })) << "front plays " << MediaName(Front());
    }

    // Waits until the front player plays name from at least fromMs on, with no start or seek
    // pending; the time messages then come from the new place.
    bool WaitForPlayFrom(const std::string& name, int64_t fromMs)
    {
        return WaitFor([&] {
            return MediaName(Front()) == name && PlayerState(Front()) == libvlc_Playing &&
                   !Window().Playback().OpenPending() && !Window().Playback().SeekPending() &&
                   times_->last >= fromMs;
        });
    }

    // The list index of a clip of the loaded card, by file name.
    int ClipIndex(const std::string& name)
    {
        for (size_t i = 0; i < Window().Library().Clips().size(); ++i) {
            if (Window().Library().Clips()[i].name == name)
                return static_cast<int>(i);
        }
        return -1;
    }

    // The speed buttons pressed up to 4.0x; waits until both players run at it.
    void PlayAtFourTimes()
    {
        for (int i = 0; i < 20 && Window().Playback().RateIndex() != 17; ++i)
            Controls().faster->click();
        ASSERT_TRUE(WaitFor([&] { return PlayerRate(Front()) == 4.0f && PlayerRate(Rear()) == 4.0f; }))
            << PlayerRate(Front()) << " " << PlayerRate(Rear());
    }

    // Runs an expression on the map page after every statement passed to it so far.
    QVariant Evaluate(const QString& expression)
    {
        QCoreApplication::sendPostedEvents();
        bool done = false;
        QVariant result;
        Window().MapView()->WebView()->page()->runJavaScript(expression, [&](const QVariant& value) {
            result = value;
            done = true;
        });
        WaitFor([&] { return done; });
        return result;
    }

    // The map marker as [latitude, longitude]; empty when the page shows none.
    QVariantList MapMarker()
    {
        return Evaluate(QStringLiteral("velmorMap.snapshot().marker")).toList();
    }

    // What the window shows for play time t of a clip whose GPS records are gps: the slider,
    // the curve's marker, the GPS indicator, the compass and the speed. Empty when all agree.
    std::string TelemetryMismatch(const ClipGps& gps, int64_t t)
    {
        std::ostringstream out;
        const int64_t length = PlayerLength(Front());
        if (length > 0 && !Controls().slider->isSliderDown()) {
            const int expected = static_cast<int>(t * 1000 / length);
            if (std::abs(Controls().slider->value() - expected) > 1)
                out << " slider " << Controls().slider->value() << " (expected " << expected << ")";
        }
        if (Controls().curve->Timeline().PlayTimeMs() != static_cast<double>(t))
            out << " curve marker at " << Controls().curve->Timeline().PlayTimeMs();
        const GpsSample* record = RecordAt(gps, t);
        const bool fix = record && record->IsValidFix();
        if (Controls().gps->InColour() != fix)
            out << " GPS indicator " << (Controls().gps->InColour() ? "in colour" : "grey");
        if (fix) {
            if (Controls().compass->FrameIndex() != CompassFrameOf(record->HeadingDegrees()))
                out << " compass frame " << Controls().compass->FrameIndex() << " for heading "
                    << record->HeadingDegrees();
            if (!Controls().speed->ShowSpeed() || Controls().speed->SpeedKmh() != record->speed)
                out << " speed " << Controls().speed->SpeedKmh() << " shown "
                    << Controls().speed->ShowSpeed() << " (expected " << record->speed << ")";
        } else {
            if (Controls().compass->FrameIndex() != 0)
                out << " compass frame " << Controls().compass->FrameIndex() << " without a fix";
            if (Controls().speed->ShowSpeed())
                out << " speed shown without a fix";
        }
        const std::string text = out.str();
        return text.empty() ? text : "at " + std::to_string(t) + " ms:" + text;
    }

    // Checks every time message the window takes until the play time reaches untilMs (or a
    // check fails); calls each(t) after each check.
    void FollowPlayTime(const ClipGps& gps, int64_t untilMs,
                        const std::function<void(int64_t)>& each = {})
    {
        int64_t checked = -1;
        std::string mismatch;
        const bool reached = WaitFor([&] {
            const int64_t t = times_->last;
            if (t != checked) {
                checked = t;
                mismatch = TelemetryMismatch(gps, t);
                if (each)
                    each(t);
            }
            return !mismatch.empty() || t >= untilMs;
        });
        EXPECT_TRUE(mismatch.empty()) << mismatch;
        EXPECT_TRUE(reached) << "the play time stopped at " << times_->last;
    }

    std::unique_ptr<WindowTestEnvironment> environment_;
    std::filesystem::path card_;
    std::unique_ptr<CModalAnswerer> answerer_;
    std::unique_ptr<UiWatchdog> watchdog_;
    std::unique_ptr<CQorDlg> window_;
    std::unique_ptr<TimeMessages> times_;
};

inline bool SameDegrees(const QVariantList& point, const GpsSample& record)
{
    return point.size() == 2 && std::abs(point[0].toDouble() - Degrees(record.latitude)) < 1e-6 &&
           std::abs(point[1].toDouble() - Degrees(record.longitude)) < 1e-6;
}
