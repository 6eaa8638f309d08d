#pragma once

#include "map/HtmlMapDlg.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QVariant>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <functional>
#include <utility>
#include <vector>

// Each test process keeps the web profile's cache and data in a folder of its own, so that
// tests running side by side never share (or leave behind) a profile.
inline QTemporaryDir& ProfileHome()
{
    static QTemporaryDir dir;
    return dir;
}
inline const bool kProfileIsolated = [] {
    setenv("XDG_CACHE_HOME", qPrintable(ProfileHome().path() + "/cache"), 1);
    setenv("XDG_DATA_HOME", qPrintable(ProfileHome().path() + "/data"), 1);
    return true;
}();

// Generous: the first page of a process starts the web engine.
inline constexpr int kWaitMs = 60000;

// Runs the event loop until done() holds or the time-out passes; returns done().
inline bool WaitUntil(const std::function<bool()>& done, int timeoutMs = kWaitMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    return done();
}

inline bool LoadAndWait(CHtmlMapDlg& map, int pageId)
{
    return map.LoadFromResource(pageId) && WaitUntil([&] { return map.IsPageLoaded(); });
}

// Evaluates an expression on the page after every statement given so far has been passed to it
// (the map view passes them on in the next turn of the event loop).
inline QVariant Evaluate(CHtmlMapDlg& map, const QString& expression)
{
    QCoreApplication::sendPostedEvents();
    bool done = false;
    QVariant result;
    map.WebView()->page()->runJavaScript(expression, [&](const QVariant& value) {
        result = value;
        done = true;
    });
    WaitUntil([&] { return done; });
    return result;
}

inline QVariantMap Snapshot(CHtmlMapDlg& map)
{
    return Evaluate(map, QStringLiteral("velmorMap.snapshot()")).toMap();
}

using Points = std::vector<std::pair<double, double>>;

inline Points ToPoints(const QVariant& list)
{
    Points points;
    for (const QVariant& p : list.toList())
        points.emplace_back(p.toList().value(0).toDouble(), p.toList().value(1).toDouble());
    return points;
}

inline std::pair<double, double> ToPoint(const QVariant& p)
{
    return {p.toList().value(0).toDouble(), p.toList().value(1).toDouble()};
}
