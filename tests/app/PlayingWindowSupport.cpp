/*
 * Gives window tests independent evidence of playback: GPS records decoded straight from a clip,
 * libVLC's own report on each player, pixels grabbed from the screen, and time messages caught on
 * their way to the window. A test typically decodes a clip once, takes a play time from the
 * messages and looks up the record expected at that time. The player queries fall back to a fixed
 * value when there is no libVLC player. A separate thread ends the program if the event loop
 * stalls.
 */
#include "app/PlayingWindowSupport.h"

#include "app/QorDlg.h"
#include "library/ClipParserChoice.h"
#include "parser/DecodingRules.h"
#include "playback/PlaybackControl.h"
#include "playback/VlcPlayer.h"
#include "playback/VlcTestSupport.h"
#include "widgets/PrivateMessageEvent.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <span>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The steady clock keeps a change of the system time from looking like a stall.
int64_t NowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The cast is unchecked, so the player must really be a CVlcPlayer. The result can be null, which
// each caller tests for.
libvlc_media_player_t* VlcOf(const IVideoPlayer& player)
{
    return static_cast<const CVlcPlayer&>(player).MediaPlayer();
}

} // namespace

ClipGps ReadClipGps(const fs::path& clip)
{
    ClipGps gps;
    ClipInfo info;
    auto parser = MakeClipParser(clip.filename().string());
    parser->SetClipInfo(&info);
    if (parser->Parse(clip) != 0 || !info.HasGps())
        return gps;
    std::ifstream in(clip, std::ios::binary);
    std::vector<uint8_t> block(info.gpsSize);
    in.seekg(static_cast<std::streamoff>(info.gpsOffset));
    in.read(reinterpret_cast<char*>(block.data()), static_cast<std::streamsize>(block.size()));
    // A block cut short by the end of the file fails the read, so ok stays false and no records
    // are returned.
    if (!in)
        return gps;
    for (size_t at = 0; at + GpsSample::kSize <= block.size(); at += GpsSample::kSize)
        gps.records.push_back(
            DecodeGpsSample(std::span<const uint8_t, GpsSample::kSize>(&block[at], GpsSample::kSize)));
    // A rate byte of 0 counts as one record per second; otherwise RecordAt would stay on record 0
    // at all times.
    gps.rateByte = info.GpsRateByte() == 0 ? 1 : info.GpsRateByte();
    gps.ok = true;
    return gps;
}

const GpsSample* RecordAt(const ClipGps& gps, int64_t timeMs)
{
    // Multiplying before dividing keeps fractions of a second: at 2 records per second, 1700 ms
    // gives 3400 / 1000 = record 3.
    const int64_t index = timeMs * gps.rateByte / 1000;
    if (index < 0 || index >= static_cast<int64_t>(gps.records.size()))
        return nullptr;
    return &gps.records[static_cast<size_t>(index)];
}

double Degrees(double raw)
{
    // Raw 5230.5 becomes 52.305, then 52 + 0.305 * 100 / 60 = 52.5083 degrees. Truncation toward
    // zero makes negative coordinates work the same way.
    const double ddmm = raw / 100.0;
    const double whole = std::trunc(ddmm);
    return whole + (ddmm - whole) * 100.0 / 60.0;
}

unsigned CompassFrameOf(int headingDegrees)
{
    // The picture turns against the heading: north is drawn turned by 360 - heading.
    const int turn = ((360 - headingDegrees) % 360 + 360) % 360;
    // Adding 22, about half a step, rounds to the nearest frame, and % 8 folds a nearly full turn
    // back to frame 1. Heading 90 turns 270: 292 / 45 = 6, frame 7. Heading 10 turns 350: 372 / 45
    // = 8, frame 1.
    return static_cast<unsigned>((turn + 22) / 45 % 8 + 1);
}

std::string MediaName(const IVideoPlayer& player)
{
    libvlc_media_player_t* vlc = VlcOf(player);
    if (!vlc)
        return {};
    libvlc_media_t* media = VLC_FUNCTION(libvlc_media_player_get_media)(vlc);
    if (!media)
        return {};
    char* mrl = VLC_FUNCTION(libvlc_media_get_mrl)(media);
    std::string name = mrl ? mrl : "";
    // The MRL string and the media reference both belong to the caller, so each is given back
    // here, after the name has been copied.
    VLC_FUNCTION(libvlc_free)(mrl);
    VLC_FUNCTION(libvlc_media_release)(media);
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, which keeps the whole string.
    return name.substr(name.rfind('/') + 1);
}

int PlayerState(const IVideoPlayer& player)
{
    libvlc_media_player_t* vlc = VlcOf(player);
    // No libvlc_state_t value is negative, so -1 can't be mistaken for a real state.
    return vlc ? VLC_FUNCTION(libvlc_media_player_get_state)(vlc) : -1;
}

float PlayerRate(const IVideoPlayer& player)
{
    libvlc_media_player_t* vlc = VlcOf(player);
    return vlc ? VLC_FUNCTION(libvlc_media_player_get_rate)(vlc) : 0.0f;
}

int64_t PlayerTime(const IVideoPlayer& player)
{
    libvlc_media_player_t* vlc = VlcOf(player);
    return vlc ? VLC_FUNCTION(libvlc_media_player_get_time)(vlc) : -1;
}

int64_t PlayerLength(const IVideoPlayer& player)
{
    libvlc_media_player_t* vlc = VlcOf(player);
    return vlc ? VLC_FUNCTION(libvlc_media_player_get_length)(vlc) : -1;
}

bool MarqueeShown(const IVideoPlayer& player)
{
    libvlc_media_player_t* vlc = VlcOf(player);
    return vlc && VLC_FUNCTION(libvlc_video_get_marquee_int)(vlc, libvlc_marquee_Enable) != 0;
}

QImage GrabScreen()
{
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage();
}

QRect ScreenRect(const QWidget& widget)
{
    return QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size());
}

int CountPixels(const QImage& image, const QRect& area, bool (*test)(const QColor&))
{
    int count = 0;
    // Clipping keeps pixelColor within the image. QRect's right and bottom are inclusive, hence
    // the <= in the loops, which don't run for an empty area.
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x)
            count += test(image.pixelColor(x, y));
    }
    return count;
}

bool Colourful(const QColor& c)
{
    return c.hsvSaturation() > 150 && c.value() > 150;
}

int ChangedPixels(const QImage& a, const QImage& b, const QRect& area, int threshold)
{
    int count = 0;
    const QRect inside = area.intersected(a.rect()).intersected(b.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor p = a.pixelColor(x, y);
            const QColor q = b.pixelColor(x, y);
            // The sum must exceed the threshold: at 60, a change of 20 in each channel doesn't
            // count, but 20, 20 and 21 does.
            count += std::abs(p.red() - q.red()) + std::abs(p.green() - q.green()) +
                         std::abs(p.blue() - q.blue()) > threshold;
        }
    }
    return count;
}

TimeMessages::TimeMessages(CQorDlg& window) : window_(window)
{
    // The destructor removes the filter through the same reference, so the window must outlive
    // this object.
    window_.installEventFilter(this);
}

TimeMessages::~TimeMessages()
{
    window_.removeEventFilter(this);
}

bool TimeMessages::eventFilter(QObject*, QEvent* event)
{
    if (event->type() != CPrivateMessageEvent::Type())
        return false;
    const auto* message = static_cast<CPrivateMessageEvent*>(event);
    // Messages from the rear player or from media already replaced carry another generation and
    // are left out.
    if (message->Message() == UM_PLAYER_TIME &&
        message->Generation() == window_.Playback().FrontGeneration()) {
        last = static_cast<int64_t>(message->WParam());
        ++count;
        all.push_back(last);
    }
    // Returning false passes the event on. The filter runs first, so last can be briefly ahead of
    // what the widgets show.
    return false;
}

UiWatchdog::UiWatchdog(int limitSeconds, std::string note) : lastBeatMs_(NowMs())
{
    // The timer fires only while the constructing thread runs its event loop, so a blocked loop
    // leaves the last beat to age.
    QObject::connect(&heartbeat_, &QTimer::timeout, [this] { lastBeatMs_ = NowMs(); });
    heartbeat_.start(100);
    // Started last, once the first beat is set and the timer runs. The thread owns its copy of the
    // note.
    thread_ = std::thread([this, limitSeconds, note = std::move(note)] {
        while (!done_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            if (NowMs() - lastBeatMs_ > limitSeconds * 1000LL) {
                std::fprintf(stderr, "The user-interface thread has not run its event loop for %d s: "
                                     "deadlock. %s\n", limitSeconds, note.c_str());
                std::fflush(stderr);
                std::abort();
            }
        }
    });
}

UiWatchdog::~UiWatchdog()
{
    done_ = true;
    // A std::thread destroyed while joinable terminates the program. The join can take about 200
    // ms, until the sleeping loop sees done_.
    thread_.join();
}
