// A whole recording's route on the map pages: a 2-hour drive at 1 and at 10 fixes a second
// (7200 and 72 000 points) sent as the clip library sends it (RecordingRouteStatements: a few
// flat-array statements, coloured by speed), against the same points sent the per-fix way
// (one "path_plot(%f,%f)" statement each).
//
// For each it reports the median of several runs of the time from the first statement until
// the page holds every point and has drawn the route (read back from the page).
//
// Usage: map_recording_bench [runs]   (offscreen unless a platform is chosen; as root, the web
// engine needs QTWEBENGINE_DISABLE_SANDBOX=1)
#include "library/RecordingRouteScript.h"
#include "map/HtmlMapDlg.h"
#include "map/WebEngineSupport.h"
#include "parser/TextFormat.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

bool WaitUntil(const std::function<bool()>& done, int timeoutMs = 300000)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    return done();
}

// A drive through a city: a slow meander with speeds between 0 and 130 km/h.
RecordingTrack Drive(int points, double rate)
{
    RecordingTrack track;
    for (int i = 0; i < points; ++i) {
        const double t = i / rate;
        TrackPoint p;
        p.latitude = 48.2 + 0.05 * std::sin(t / 600.0);
        p.longitude = 16.3 + t * 0.00002;
        p.speedKmh = static_cast<uint16_t>(65 + 65 * std::sin(t / 90.0));
        p.offsetSeconds = t;
        p.startsSegment = i == 0;
        track.points.push_back(p);
    }
    return track;
}

int Evaluate(CHtmlMapDlg& map, const char* expression)
{
    QCoreApplication::sendPostedEvents();
    int value = -1;
    map.WebView()->page()->runJavaScript(QString::fromLatin1(expression),
                                         [&](const QVariant& v) { value = v.toInt(); });
    WaitUntil([&] { return value >= 0; });
    return value;
}

// Takes both routes off the page and waits until it says so.
void Reset(CHtmlMapDlg& map)
{
    map.RunScript("recording_clear()");
    map.RunScript("path_delete()");
    Evaluate(map, "recording.size().points + velmorMap.routeLength()");
}

// Milliseconds from the first statement until the page reports `points` points, read with
// `expression`, which returns the count drawn.
double Measure(CHtmlMapDlg& map, const std::vector<std::string>& statements, int points,
               const char* expression)
{
    Reset(map);
    QElapsedTimer clock;
    clock.start();
    for (const std::string& s : statements)
        map.RunScript(s);
    QCoreApplication::sendPostedEvents();
    int held = -1;
    bool asked = false;
    WaitUntil([&] {
        if (!asked) {
            asked = true;
            map.WebView()->page()->runJavaScript(QString::fromLatin1(expression), [&](const QVariant& v) {
                held = v.toInt();
                asked = false;
            });
        }
        return held >= points;
    });
    WaitUntil([&] { return !asked; });
    const double ms = clock.nsecsElapsed() / 1e6;
    if (held != points)
        std::fprintf(stderr, "page holds %d points instead of %d\n", held, points);
    return ms;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    if (!WebEngineRefusal().isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(WebEngineRefusal()));
        return 1;
    }
    std::printf("median of %d runs, ms from the first statement to the drawn route\n", runs);
    for (int page : {CHtmlMapDlg::kGooglePageId, CHtmlMapDlg::kChinaPageId}) {
        CHtmlMapDlg map;
        map.resize(800, 600);
        map.show();
        map.LoadFromResource(page);
        if (!WaitUntil([&] { return map.IsPageLoaded(); })) {
            std::fprintf(stderr, "page %d did not load\n", page);
            return 1;
        }
        for (const double rate : {1.0, 10.0}) {
            const int points = static_cast<int>(7200 * rate);
            const RecordingTrack track = Drive(points, rate);
            const std::vector<std::string> arrays =
                RecordingRouteStatements(track, RouteColour::BySpeed, "km/h");
            std::vector<std::string> perFix = {"path_delete()"};
            for (const TrackPoint& p : track.points)
                perFix.push_back(FormatC("path_plot(%f,%f)", p.latitude, p.longitude));
            std::vector<double> recording, single;
            for (int r = 0; r < runs; ++r) {
                recording.push_back(Measure(map, arrays, points,
                                            "recording.size().lines > 0 ? recording.size().points : 0"));
                single.push_back(Measure(map, perFix, points, "velmorMap.routeLength()"));
            }
            std::printf("page %d  %6d points  %3zu array statements %8.0f ms   %6d per-fix statements %8.0f ms\n",
                        page, points, arrays.size(), Median(recording), points + 1, Median(single));
        }
    }
    return 0;
}
