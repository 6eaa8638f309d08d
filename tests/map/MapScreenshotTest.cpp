// The map as the user sees it: page 143 without network draws the route, the driven part and
// the marker on a blank background. The test keeps its screenshot as map-route.png in the build
// folder. It runs on a real X server: the offscreen platform has no graphics for the web view.
#include "parser/TextFormat.h"
#include "map/MapTestSupport.h"

#include <QImage>
#include <cmath>
#include <gtest/gtest.h>

namespace {

int CountPixels(const QImage& image, const std::function<bool(const QColor&)>& match)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += match(image.pixelColor(x, y));
    return n;
}

using ColourTest = bool (*)(const QColor&);

struct DrawCase {
    int page;
    double lat, lon; // the route's middle, where the marker is put
    ColourTest route, driven;
};

// Each line half-transparent over Leaflet's grey; the driven part lies over the route.
const DrawCase kDrawCases[] = {
    {143, 35.7101, 139.8107,
     [](const QColor& c) { return c.blue() > c.green() + 60 && c.red() > c.green() + 20; },
     [](const QColor& c) { return c.green() > c.red() + 50 && c.green() > c.blue() + 15; }},
    {145, 31.1774, 121.5272,
     [](const QColor& c) {
         return c.blue() > c.red() + 100 && std::abs(c.red() - c.green()) < 15;
     },
     [](const QColor& c) { return c.red() > c.green() + 80 && c.red() > c.blue() + 30; }},
};

// Leaflet's marker icon (its tip stands on the map's centre, where movpos put it).
bool MarkerBlue(const QColor& c)
{
    return c.blue() > c.red() + 80 && c.green() > c.red() + 30;
}

QImage MarkerArea(const QImage& shot)
{
    return shot.copy(shot.width() / 2 - 15, shot.height() / 2 - 42, 30, 42);
}

double ToDdmm(double degrees)
{
    const double whole = std::trunc(degrees);
    return whole + (degrees - whole) * 60.0 / 100.0;
}

TEST(MapScreenshot, RouteDrivenPathAndMarkerAreDrawnWithoutNetwork)
{
    for (const DrawCase& c : kDrawCases) {
        SCOPED_TRACE(c.page);
        CHtmlMapDlg map;
        ASSERT_NE(map.WebView(), nullptr);
        map.resize(480, 360);
        map.show();
        ASSERT_TRUE(LoadAndWait(map, c.page));
        for (int i = 0; i <= 60; ++i)
            map.RunScript(FormatC("path_plot(%f,%f)", c.lat + (i - 30) * 0.00012,
                                  c.lon + (i - 30) * 0.0002));
        for (int i = 0; i < 30; ++i)
            map.RunScript(FormatC("pathdrived_plot(%f,%f)", c.lat + (i - 30) * 0.00012,
                                  c.lon + (i - 30) * 0.0002));
        map.ShowPosition(ToDdmm(c.lat), ToDdmm(c.lon));
        ASSERT_EQ(ToPoints(Snapshot(map)["route"]).size(), 61u);

        // The page paints asynchronously: wait for a frame that shows all three.
        QImage shot;
        const bool drawn = WaitUntil([&] {
            shot = map.WebView()->grab().toImage();
            return CountPixels(shot, c.route) > 300 && CountPixels(shot, c.driven) > 300
                   && CountPixels(MarkerArea(shot), MarkerBlue) > 200;
        });
        shot.save(QString("%1/map-route-%2.png")
                      .arg(qEnvironmentVariable("VELMOR_BINARY_DIR"))
                      .arg(c.page));
        EXPECT_TRUE(drawn) << "route " << CountPixels(shot, c.route) << ", driven "
                           << CountPixels(shot, c.driven) << ", marker "
                           << CountPixels(MarkerArea(shot), MarkerBlue);
    }
}

} // namespace
