// The map as the user sees it: page 143 without network draws the route, the driven part and
// the marker on a blank background. The test keeps its screenshot as map-route.png in the build
// folder. It runs on a real X server: the offscreen platform has no graphics for the web view.
#include "parser/TextFormat.h"
#include "map/MapTestSupport.h"

#include <QImage>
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

TEST(MapScreenshot, RouteDrivenPathAndMarkerAreDrawnWithoutNetwork)
{
    CHtmlMapDlg map;
    ASSERT_NE(map.WebView(), nullptr);
    map.resize(480, 360);
    map.show();
    ASSERT_TRUE(LoadAndWait(map, 143));
    for (int i = 0; i <= 60; ++i)
        map.RunScript(FormatC("path_plot(%f,%f)", 35.7101 + (i - 30) * 0.00012,
                              139.8107 + (i - 30) * 0.0002));
    map.RunScript("pathdrived_plot_to_n(30)");
    map.ShowPosition(35.42606, 139.48642); // 35.7101, 139.8107 in dd.mmmm
    ASSERT_EQ(ToPoints(Snapshot(map)["route"]).size(), 61u);

    // Half-transparent purple over Leaflet's grey, half-transparent green over that purple (the
    // driven part lies on the route), and the blue of the marker.
    const auto purple = [](const QColor& c) {
        return c.blue() > c.green() + 60 && c.red() > c.green() + 20;
    };
    const auto green = [](const QColor& c) {
        return c.green() > c.red() + 50 && c.green() > c.blue() + 15;
    };
    const auto blue = [](const QColor& c) {
        return c.blue() > c.red() + 80 && c.blue() > c.green() + 30 && c.red() < 100;
    };
    // The page paints asynchronously: wait for a frame that shows all three.
    QImage shot;
    const bool drawn = WaitUntil([&] {
        shot = map.WebView()->grab().toImage();
        return CountPixels(shot, purple) > 300 && CountPixels(shot, green) > 300
               && CountPixels(shot, blue) > 50;
    });
    shot.save(qEnvironmentVariable("VELMOR_BINARY_DIR") + "/map-route.png");
    EXPECT_TRUE(drawn) << "purple " << CountPixels(shot, purple) << ", green "
                       << CountPixels(shot, green) << ", blue " << CountPixels(shot, blue);
}

} // namespace
