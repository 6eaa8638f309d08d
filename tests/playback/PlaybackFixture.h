#pragma once

#include "FakePlaybackHost.h"
#include "FakePlayer.h"
#include "FakeTelemetryViews.h"

#include "library/ClipLibrary.h"
#include "library/RecordingViews.h"
#include "playback/MessageNumbers.h"
#include "playback/PlaybackControl.h"
#include "support/CameraClip.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The playback logic with fake players, a fake window with a fake clock (and its telemetry views
// over recording views), and the real clip library over a card of real clip files in a
// temporary folder.
class PlaybackFixture : public testing::Test {
protected:
    PlaybackFixture()
    {
        library.Attach(&views.groupList, &views.clipList, &views, &views, &views);
        library.SetProgressView(&views.progress);
        host.control = &control;
        control.Initialize();
    }

    // A MOV clip of 60 s with one GPS record a second (a fix at 42 km/h unless noFix).
    std::string Clip(const std::string& relative, int minute, bool noFix = false,
                     uint16_t height = 1080)
    {
        fixture::CameraClip clip;
        clip.container = relative.ends_with(".AVI") ? fixture::CameraClip::Avi
                                                     : fixture::CameraClip::Mov;
        clip.height = height;
        clip.dateText = FormatC("2019-05-01 12:%02d:00", minute);
        for (int s = 0; s < 60; ++s) {
            fixture::GpsRecord record{.latitude = 2502.5, .longitude = 12130.0, .speed = 42};
            record.status = noFix ? 0 : 1;
            clip.gps.push_back(record);
        }
        clip.gsensor.assign(600, fixture::GSensorRecord{1, 2, 3});
        const std::string path = card.Root() + relative;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        clip.Write(path);
        return path;
    }

    // Two pairs recorded apart (two groups), listed F1 R1 F2 R2.
    void TwoPairs()
    {
        Clip("MOVIE/MOVI0001F.MOV", 30);
        Clip("MOVIE/MOVI0001R.MOV", 30);
        Clip("MOVIE/MOVI0002F.MOV", 35);
        Clip("MOVIE/MOVI0002R.MOV", 35);
    }

    std::string P(const std::string& relative) const { return card.Root() + relative; }

    // Opens the card as a disk source through the dialog; the first clip starts at once.
    void OpenCard()
    {
        host.sourceAnswer = MediaSourceChoice{SourceKind::Disk, card.Root()};
        control.OpenSource();
        ASSERT_FALSE(library.Empty());
    }

    // The first time event of the current front media, which releases the open guard.
    void FirstTime()
    {
        front.Fire(PlayerEvent::Time(100));
        host.Pump();
    }

    // Log lines starting with prefix.
    std::vector<std::string> Calls(const std::string& prefix) const
    {
        std::vector<std::string> found;
        for (const std::string& line : log) {
            if (line.rfind(prefix, 0) == 0)
                found.push_back(line);
        }
        return found;
    }

    // The last view call starting with prefix, or empty.
    std::string LastView(const std::string& prefix) const
    {
        const std::vector<std::string> found = views.Calls(prefix);
        return found.empty() ? std::string() : found.back();
    }

    std::vector<std::string> log;
    FakePlayer front{"front", log};
    FakePlayer rear{"rear", log};
    FakePlaybackHost host;
    RecordingViews views;
    CClipLibrary library;
    fixture::TempDir card;
    FakeTelemetryViews telemetryViews{host, views};
    CPlaybackControl control{host, telemetryViews, front, rear, library, &views};
};
