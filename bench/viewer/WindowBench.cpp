// velmor-bench-window: the real main window, timed from inside. See README.md.
//
//   velmor-bench-window tick FOLDER [TICKS]   the cost of one playback tick
//   velmor-bench-window tick-export FOLDER [TICKS]   the same while the window exports a video
//   velmor-bench-window lists FOLDER          start to the lists filled with a card's clips
//
// tick: opens FOLDER as the viewer does at start, waits until its first clip plays and the map
// page is loaded, pauses both players, then hands the playback logic TICKS time events (default
// 2000) 250 ms apart, as libVLC posts them. Each tick is timed twice: the handling of the event
// (position slider, compass, speed, curve and map marker updated), and that plus the event
// loop's turn that paints the changed widgets and hands the marker's move to the map page.
// tick-export: the same, but first starts the window's export of the shown recording (Ctrl+E,
// the export dialog accepted as it comes, its settings as remembered) and times only the ticks
// handed over while that export runs (ffmpeg encoding beside the window, its progress posted to
// the window); the boxes the export shows are accepted as they come.
// lists: prints the time from VELMOR_BENCH_T0 (CLOCK_REALTIME nanoseconds taken just before
// the program was started, else the start of main) and from the open of the folder (once the
// video panes are made) until both lists hold the card.

#include "app/AppEnvironment.h"
#include "app/QorDlg.h"
#include "map/HtmlMapDlg.h"
#include "playback/IVideoPlayer.h"
#include "playback/PlaybackControl.h"
#include "playback/MessageNumbers.h"
#include "ui/QorFileListCtrl.h"
#include "ui/QorGroupListCtrl.h"
#include "widgets/Fonts.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace {

int64_t RealtimeNs()
{
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

int64_t ThreadCpuNs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// Runs the event loop until ready() holds; false after timeoutMs.
bool WaitFor(const std::function<bool()>& ready, int timeoutMs = 60000)
{
    QElapsedTimer timer;
    timer.start();
    while (!ready()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::usleep(200);
    }
    return true;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

double Percentile(std::vector<double> v, double p)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[std::min(v.size() - 1, static_cast<size_t>(p * v.size()))];
}

// Accepts every dialog or box that waits for the user, as it comes.
void AcceptModalsAsTheyCome(QObject& owner)
{
    auto* timer = new QTimer(&owner);
    QObject::connect(timer, &QTimer::timeout, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->accept();
    });
    timer->start(20);
}

// Starts the export of the shown recording as Ctrl+E does; false when it did not start.
bool StartExport(CQorDlg& window)
{
    AcceptModalsAsTheyCome(window);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_E, Qt::ControlModifier);
    QCoreApplication::sendEvent(&window, &press);
    return WaitFor([&] { return window.ExportRunning(); }, 10000);
}

int Tick(CQorDlg& window, const std::string& folder, int ticks, bool duringExport)
{
    window.OpenAtStart(SourceKind::Folder, folder);
    IVideoPlayer& front = window.FrontPlayer();
    if (!WaitFor([&] {
            return !window.Library().LoadedClipPath().empty() && front.GetLength() > 0 &&
                   window.MapView() && window.MapView()->IsPageLoaded();
        })) {
        std::fprintf(stderr, "the first clip of %s never played\n", folder.c_str());
        return 1;
    }
    WaitFor([] { return false; }, 1000); // let the start settle
    front.Pause();
    window.RearPlayer().Pause();
    WaitFor([] { return false; }, 500);
    if (duringExport && !StartExport(window)) {
        std::fprintf(stderr, "the export did not start\n");
        return 1;
    }

    CPlaybackControl& playback = window.Playback();
    const int64_t length = front.GetLength();
    std::vector<double> handling, withPaint, threadCpu;
    using Clock = std::chrono::steady_clock;
    for (int i = 0; i < ticks && (!duringExport || window.ExportRunning()); ++i) {
        const auto timeMs = static_cast<std::uintptr_t>(250 + (i * 250) % std::max<int64_t>(length - 500, 250));
        const int64_t cpu0 = ThreadCpuNs();
        const auto t0 = Clock::now();
        playback.OnPlayerMessage(
            {PlayerSide::Front, PlayerEvent::Time(static_cast<std::int64_t>(timeMs)), playback.FrontGeneration()});
        const auto t1 = Clock::now();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        const auto t2 = Clock::now();
        threadCpu.push_back(static_cast<double>(ThreadCpuNs() - cpu0));
        handling.push_back(std::chrono::duration<double, std::nano>(t1 - t0).count());
        withPaint.push_back(std::chrono::duration<double, std::nano>(t2 - t0).count());
    }
    if (duringExport)
        std::printf("export %s after the ticks\n", window.ExportRunning() ? "still running" : "ended");
    std::printf("ticks %zu, clip %s (%lld ms)\n", handling.size(), window.Library().LoadedClipPath().c_str(),
                static_cast<long long>(length));
    std::printf("tick handling: median %.0f ns, 90th percentile %.0f ns\n", Median(handling),
                Percentile(handling, 0.9));
    std::printf("tick with paint: median %.0f ns, 90th percentile %.0f ns\n", Median(withPaint),
                Percentile(withPaint, 0.9));
    std::printf("tick with paint, CPU of the user-interface thread: median %.0f ns\n",
                Median(threadCpu));
    return 0;
}

// Called before the window is shown. The viewer opens its start folder right after it has made
// the video panes, in the same turn of the event loop; here the open is started from the panes'
// announcement, which comes at that moment, and timed.
int Lists(CQorDlg& window, const std::string& folder, int64_t startNs)
{
    int64_t openNs = 0, filledNs = 0;
    QObject::connect(&window, &CQorDlg::VideoPanesCreated, &window, [&] {
        openNs = RealtimeNs();
        window.OpenAtStart(SourceKind::Folder, folder);
        filledNs = RealtimeNs();
    });
    window.show();
    const auto& c = window.Controls();
    if (!WaitFor([&] { return filledNs != 0; }) || c.fileList->rowCount() == 0 ||
        c.groupList->rowCount() == 0) {
        std::fprintf(stderr, "the lists stayed empty\n");
        return 1;
    }
    std::printf("clips %d groups %d start_to_lists_ms %.1f open_to_lists_ms %.1f\n",
                c.fileList->rowCount(), c.groupList->rowCount(), (filledNs - startNs) / 1e6,
                (filledNs - openNs) / 1e6);
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    int64_t startNs = RealtimeNs();
    if (const char* t0 = std::getenv("VELMOR_BENCH_T0"))
        startNs = std::atoll(t0);
    if (argc < 3) {
        std::fprintf(stderr, "usage: velmor-bench-window tick|tick-export FOLDER [TICKS] | lists FOLDER\n");
        return 2;
    }
    const std::string mode = argv[1];
    const std::string folder = argv[2];

    PrepareApplicationEnvironment();
    QApplication app(argc, argv);
    FinishApplicationEnvironment();
    InstallFontSubstitutes();
    CQorDlg window;
    int status = 2;
    if (mode == "tick" || mode == "tick-export") {
        window.show();
        status = Tick(window, folder, argc > 3 ? std::atoi(argv[3]) : 2000, mode == "tick-export");
    } else if (mode == "lists") {
        status = Lists(window, folder, startNs);
    }
    window.close();
    return status;
}
