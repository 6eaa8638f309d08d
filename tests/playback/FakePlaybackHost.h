#pragma once

#include "playback/PlaybackControl.h"
#include "playback/PlaybackHost.h"

#include <algorithm>
#include <deque>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The main window as the playback logic sees it, with a fake clock: window timers fire only
// when the test advances the clock, and posted player messages wait in a queue until the test
// pumps it (the window's event loop).
class FakePlaybackHost : public IPlaybackHost {
public:
    struct Timer {
        int period;
        std::int64_t due;
    };

    CPlaybackControl* control = nullptr;
    std::deque<PlayerMessage> posted;
    std::map<int, Timer> timers;
    std::int64_t now = 0;

    bool frontWindow = true;
    bool rearWindow = true;
    bool dragging = false;
    bool curveEnabled = true;
    bool mapEnabled = true;
    bool frontShown = false;
    bool rearShown = false;
    std::vector<bool> busy;
    int slider = -1;
    int sliderWrites = 0;
    bool playAltShown = false;
    bool playGreyed = true;
    std::optional<bool> gpsInColour;
    int gpsWrites = 0;
    int fitVideos = 0;
    int zoomResets = 0;
    std::vector<std::pair<std::string, std::string>> messages;
    std::optional<MediaSourceChoice> sourceAnswer;  // nullopt: the dialog is cancelled
    int sourceDialogs = 0;
    MediaSourceChoice sourceShown;     // the current source the last dialog was given
    std::vector<MediaSourceChoice> opened;  // the sources that opened with clips, in order
    std::optional<std::string> snapshotAnswer;
    std::string snapshotSuggested;     // the name the last snapshot dialog was given
    bool convertWorks = true;
    // Tree scans run at once, or (deferScans) wait until FinishScans, as the window's
    // background thread would make them.
    bool deferScans = false;
    std::vector<std::function<void()>> pendingScans;

    void FinishScans()
    {
        std::vector<std::function<void()>> scans;
        scans.swap(pendingScans);
        for (const auto& scan : scans)
            scan();
    }

    // Delivers queued messages, also those posted while delivering.
    void Pump()
    {
        while (!posted.empty()) {
            const PlayerMessage next = posted.front();
            posted.pop_front();
            control->OnPlayerMessage(next);
        }
    }

    // Moves the clock on by ms, firing each timer as it falls due.
    void Advance(std::int64_t ms)
    {
        const std::int64_t end = now + ms;
        for (;;) {
            auto next = std::min_element(timers.begin(), timers.end(), [](const auto& a, const auto& b) {
                return a.second.due < b.second.due;
            });
            if (next == timers.end() || next->second.due > end)
                break;
            now = next->second.due;
            next->second.due += next->second.period;
            control->OnTimer(next->first);
        }
        now = end;
    }

    bool TimerRunning(int id) const { return timers.count(id) != 0; }

    void PostPlayerMessage(const PlayerMessage& message) override { posted.push_back(message); }
    void SetTimer(int id, int periodMs) override { timers[id] = {periodMs, now + periodMs}; }
    void KillTimer(int id) override { timers.erase(id); }
    void ShowSurface(VideoSurface surface) override { Shown(surface) = true; }
    void HideSurface(VideoSurface surface) override { Shown(surface) = false; }
    bool SurfaceWindow(VideoSurface surface, NativeWindow& window) override
    {
        window = surface == VideoSurface::Front ? 11 : 12;
        return surface == VideoSurface::Front ? frontWindow : rearWindow;
    }
    void SetFrontBusy(bool on) override { busy.push_back(on); }
    void ScanTree(const std::string& root, std::function<void(SourceScan)> done) override
    {
        auto scan = [root, done] { done(ScanSource(root, "")); };
        if (deferScans)
            pendingScans.push_back(scan);
        else
            scan();
    }
    void FitVideos() override { ++fitVideos; }
    void ResetZoom() override { ++zoomResets; }
    void SetPositionSlider(int position) override
    {
        slider = position;
        ++sliderWrites;
    }
    bool PositionSliderDragged() override { return dragging; }
    void SetPlayButton(bool altShown, bool greyed) override
    {
        playAltShown = altShown;
        playGreyed = greyed;
    }
    void SetGpsInColour(bool inColour) override
    {
        gpsInColour = inColour;
        ++gpsWrites;
    }
    bool CurveEnabled() override { return curveEnabled; }
    bool MapEnabled() override { return mapEnabled; }
    void ShowMessage(const std::string& text, const std::string& caption) override
    {
        messages.emplace_back(text, caption);
    }
    bool ChooseMediaSource(MediaSourceChoice& choice) override
    {
        ++sourceDialogs;
        sourceShown = choice;
        if (!sourceAnswer)
            return false;
        choice = *sourceAnswer;
        return true;
    }
    void SourceOpened(const MediaSourceChoice& source) override { opened.push_back(source); }
    bool ChooseSnapshotFile(std::string& path) override
    {
        snapshotSuggested = path;
        if (!snapshotAnswer)
            return false;
        path = *snapshotAnswer;
        return true;
    }
    // Marks the converted file so that a test can tell it from libVLC's PNG data.
    bool ConvertPngToJpeg(const std::string& pngPath, const std::string& jpegPath) override
    {
        if (!convertWorks)
            return false;
        std::ifstream in(pngPath);
        const std::string data((std::istreambuf_iterator<char>(in)), {});
        std::ofstream(jpegPath) << "JPEG from " << data;
        return true;
    }

private:
    bool& Shown(VideoSurface surface) { return surface == VideoSurface::Front ? frontShown : rearShown; }
};
