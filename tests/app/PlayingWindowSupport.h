#pragma once

#include "parser/ClipInfo.h"

#include <QColor>
#include <QImage>
#include <QObject>
#include <QRect>
#include <QTimer>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>
#include <vlc/vlc.h>

class CQorDlg;
class IVideoPlayer;
class QWidget;

// A clip's GPS records as the card holds them, decoded from its telemetry block.
struct ClipGps {
    std::vector<GpsSample> records;
    uint8_t rateByte = 1;  // records per second
    bool ok = false;
};
ClipGps ReadClipGps(const std::filesystem::path& clip);
// The record shown at play time t: t x R / 1000 whole records in, or null past the end.
const GpsSample* RecordAt(const ClipGps& gps, int64_t timeMs);
// Decimal degrees of a raw ddmm.mmmm coordinate.
double Degrees(double raw);
// The heading-up compass frame of a heading: 1 shows north up, frame k north turned
// (k - 1) x 45 degrees clockwise, rounded to the nearest frame.
unsigned CompassFrameOf(int headingDegrees);

// What libVLC itself says about a window's player.
std::string MediaName(const IVideoPlayer& player);  // file name of its media, "" without
int PlayerState(const IVideoPlayer& player);        // libvlc_state_t
float PlayerRate(const IVideoPlayer& player);
int64_t PlayerTime(const IVideoPlayer& player);
int64_t PlayerLength(const IVideoPlayer& player);
// Whether the player's picture carries the marquee (the speed label) now.
bool MarqueeShown(const IVideoPlayer& player);

// The whole screen, and the parts of it a widget covers.
QImage GrabScreen();
QRect ScreenRect(const QWidget& widget);
int CountPixels(const QImage& image, const QRect& area, bool (*test)(const QColor&));
bool Colourful(const QColor& c);
// Pixels that differ clearly between two grabs inside the area: by more than threshold, summed
// over the three channels.
int ChangedPixels(const QImage& a, const QImage& b, const QRect& area, int threshold = 60);

// The front player's time messages as the window receives them (its current media only).
class TimeMessages : public QObject {
public:
    explicit TimeMessages(CQorDlg& window);
    ~TimeMessages() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    int64_t last = -1;
    int count = 0;
    std::vector<int64_t> all;

private:
    CQorDlg& window_;
};

// Aborts the test program with a message when the user-interface thread stops turning its event
// loop for the given time: a deadlock then fails the test instead of hanging it.
class UiWatchdog {
public:
    explicit UiWatchdog(int limitSeconds, std::string note = {});
    ~UiWatchdog();

private:
    QTimer heartbeat_;
    std::atomic<int64_t> lastBeatMs_;
    std::atomic<bool> done_{false};
    std::thread thread_;
};
