// Route plotting on the map pages: 1800 points (3 minutes at 10 Hz) sent as "path_plot(%f,%f)"
// statements, as the clip library sends a clip's route. Compares the map view's batched bridge
// with one runJavaScript call per statement (what a plain bridge does), on both pages.
//
// For each way it reports, as the median of several runs:
//   calls    time spent in the calls that hand the 1800 statements over (UI thread)
//   drawn    time until the page holds all 1800 points (read back from the page)
//   stall    longest time the event loop did not get round to a 1 ms heartbeat timer
//
// Usage: map_route_bench [runs]   (offscreen unless a platform is chosen; as root, the web
// engine needs QTWEBENGINE_DISABLE_SANDBOX=1)
#include "map/HtmlMapDlg.h"
#include "map/WebEngineSupport.h"
#include "parser/TextFormat.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kPoints = 1800;

struct Figures {
    double callsMs, drawnMs, stallMs;
};

bool WaitUntil(const std::function<bool()>& done, int timeoutMs = 120000)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    return done();
}

std::vector<std::string> RouteStatements()
{
    std::vector<std::string> statements;
    for (int i = 0; i < kPoints; ++i) {
        const double t = i / 10.0;
        statements.push_back(FormatC("path_plot(%f,%f)", 31.17 + 0.01 * std::sin(t / 20.0),
                                     121.52 + t * 0.00005));
    }
    return statements;
}

int RouteLength(CHtmlMapDlg& map)
{
    QCoreApplication::sendPostedEvents();
    int length = -1;
    map.WebView()->page()->runJavaScript("velmorMap.routeLength()",
                                         [&](const QVariant& v) { length = v.toInt(); });
    WaitUntil([&] { return length >= 0; });
    return length;
}

// A 1 ms timer that records the longest gap between its runs: how long the event loop was kept
// from getting round to it.
class CHeartbeat {
public:
    CHeartbeat()
    {
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Beat(); });
        timer_.start(1);
        clock_.start();
    }
    // Counts the time since the last beat, as when the caller has just blocked the loop.
    void Beat()
    {
        const qint64 now = clock_.nsecsElapsed();
        longest_ = std::max(longest_, now - last_);
        last_ = now;
    }
    double ElapsedMs() const { return clock_.nsecsElapsed() / 1e6; }
    double LongestGapMs() const { return longest_ / 1e6; }

private:
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 last_ = 0, longest_ = 0;
};

// Runs send() and waits until the page holds every point, measuring as described above.
Figures Measure(CHtmlMapDlg& map, const std::function<void()>& send)
{
    map.RunScript("path_delete()");
    RouteLength(map);

    CHeartbeat heartbeat;
    send();
    const double calls = heartbeat.ElapsedMs();
    heartbeat.Beat();
    int length = 0;
    WaitUntil([&] {
        map.WebView()->page()->runJavaScript("velmorMap.routeLength()",
                                             [&](const QVariant& v) { length = v.toInt(); });
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return length >= kPoints;
    });
    const double drawn = heartbeat.ElapsedMs();
    if (length != kPoints)
        std::fprintf(stderr, "page holds %d points instead of %d\n", length, kPoints);
    return {calls, drawn, heartbeat.LongestGapMs()};
}

// The longest heartbeat gap while the loop has nothing of ours to do: the floor under the stall
// figures.
double IdleStallMs(int durationMs)
{
    CHeartbeat heartbeat;
    WaitUntil([&] { return heartbeat.ElapsedMs() >= durationMs; });
    return heartbeat.LongestGapMs();
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void Report(const char* page, const char* way, const std::vector<Figures>& runs)
{
    std::vector<double> calls, drawn, stall;
    for (const Figures& f : runs) {
        calls.push_back(f.callsMs);
        drawn.push_back(f.drawnMs);
        stall.push_back(f.stallMs);
    }
    std::printf("%-4s %-28s calls %8.1f ms   drawn %8.1f ms   stall %8.1f ms\n", page, way,
                Median(calls), Median(drawn), Median(stall));
}

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    if (!WebEngineRefusal().isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(WebEngineRefusal()));
        return 1;
    }

    const std::vector<std::string> route = RouteStatements();
    std::printf("%d path_plot statements, median of %d runs\n", kPoints, runs);
    for (int page : {CHtmlMapDlg::kGooglePageId, CHtmlMapDlg::kChinaPageId}) {
        CHtmlMapDlg map;
        map.resize(800, 600);
        map.show();
        QElapsedTimer load;
        load.start();
        map.LoadFromResource(page);
        if (!WaitUntil([&] { return map.IsPageLoaded(); })) {
            std::fprintf(stderr, "page %d did not load\n", page);
            return 1;
        }
        std::printf("page %d loaded in %.0f ms; idle stall %.1f ms\n", page,
                    load.nsecsElapsed() / 1e6, IdleStallMs(500));
        const std::string name = std::to_string(page);

        std::vector<Figures> batched, single;
        for (int r = 0; r < runs; ++r) {
            batched.push_back(Measure(map, [&] {
                for (const std::string& s : route)
                    map.RunScript(s);
            }));
            single.push_back(Measure(map, [&] {
                for (const std::string& s : route)
                    map.WebView()->page()->runJavaScript(QString::fromStdString(s));
            }));
        }
        Report(name.c_str(), "CHtmlMapDlg::RunScript", batched);
        Report(name.c_str(), "runJavaScript per statement", single);
    }
    return 0;
}
