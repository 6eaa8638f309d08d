// The host side of the map bridge, without a web view: statement texts, the statement queue,
// the web engine's root check, the tile defaults and the page ids.
#include "map/HtmlMapDlg.h"
#include "map/MapScripts.h"
#include "map/MapStatementQueue.h"
#include "map/MapTiles.h"
#include "map/WebEngineSupport.h"

#include <gtest/gtest.h>

// The two digits after the point are whole minutes and the rest their fraction: 25.0250 is 25
// degrees and 2.50 minutes, and 2.50 / 60 gives 25.041667. For -0.30 the whole degrees are zero,
// so the sign has to survive from the minutes to give -0.5.
TEST(MapBridge, MarkerStatementConvertsDdmmToDegreesWithAFullStop)
{
    // The test runs under a comma-decimal locale: the text must still use ".".
    struct Case {
        double lat, lon;
        const char* statement;
    } const cases[] = {
        {25.0250, 121.3000, "marker_at(25.041667, 121.500000)"},
        {-33.51, 151.12, "marker_at(-33.850000, 151.200000)"},
        {0.0, -0.30, "marker_at(0.000000, -0.500000)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MarkerStatement(c.lat, c.lon), c.statement) << c.lat << " " << c.lon;
}

TEST(MapBridge, QueueKeepsOrderAndDropsTheOldestBeyondItsBound)
{
    // With room for three, pushing "d" drops "a" and pushing "e" drops "b". The newest statements
    // stay, still in the order they were pushed.
    CMapStatementQueue queue(3);
    for (const char* s : {"a", "b", "c", "d", "e"})
        queue.Push(s);
    EXPECT_EQ(queue.Size(), 3u);
    EXPECT_EQ(queue.Dropped(), 2u);
    EXPECT_EQ(queue.TakeBatch(2), (std::vector<std::string>{"c", "d"}));
    // Asking for more than is queued gives what is left; on an empty queue it gives an empty
    // batch.
    EXPECT_EQ(queue.TakeBatch(5), (std::vector<std::string>{"e"}));
    EXPECT_TRUE(queue.Empty());
    EXPECT_TRUE(queue.TakeBatch(5).empty());
}

TEST(MapBridge, WebEngineRefusesRootOnlyWithoutASandboxSwitch)
{
    const QStringList plain{"viewer"};
    struct Case {
        // The fields are, in order: running as root, the sandbox variable being set, the Chromium
        // flags and the command line. Flags are matched as whole words, so "--no-sandboxes" does
        // not count. On the command line the switch counts only after "--webEngineArgs".
        WebEngineLaunch launch;
        bool refuses;
    } const cases[] = {
        {{false, false, "", plain}, false},
        {{true, false, "", plain}, true},
        {{true, true, "", plain}, false},
        {{true, false, "--disable-gpu --no-sandbox", plain}, false},
        {{true, false, "--no-sandboxes", plain}, true},
        {{true, false, "", {"viewer", "--webEngineArgs", "--no-sandbox"}}, false},
        {{true, false, "", {"viewer", "--no-sandbox", "--webEngineArgs"}}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WebEngineRefusesToStart(c.launch), c.refuses)
            << c.launch.runningAsRoot << c.launch.disableSandboxVariableSet << " "
            << c.launch.chromiumFlags.constData() << " "
            << c.launch.arguments.join(' ').toStdString();
}

TEST(MapBridge, TileSourcesCarryTheirProvidersAttribution)
{
    EXPECT_NE(TileAttribution(kDefaultMapTiles).find("OpenStreetMap</a> contributors"),
              std::string::npos);
    EXPECT_NE(TileAttribution(kDefaultChinaMapTiles).find("AutoNavi"), std::string::npos);
    // An unknown source is credited by its host alone, so the markup in the path does not appear.
    EXPECT_EQ(TileAttribution("https://tiles.example.org/<b>/{z}/{x}/{y}.png"),
              "Map tiles: tiles.example.org");
    // Here the markup is part of the host, and it has to come out escaped so that it shows as
    // text.
    EXPECT_EQ(TileAttribution("https://a<b>.example/{z}/{x}/{y}.png"),
              "Map tiles: a&lt;b&gt;.example");
}

TEST(MapBridge, MapOptionsSelectTheirPages)
{
    EXPECT_EQ(CHtmlMapDlg::PageForMapOption(0), 143);
    EXPECT_EQ(CHtmlMapDlg::PageForMapOption(1), 145);
    // Options other than 0 and 1 fall back to page 143, negative ones included.
    EXPECT_EQ(CHtmlMapDlg::PageForMapOption(2), 143);
    EXPECT_EQ(CHtmlMapDlg::PageForMapOption(-1), 143);
    EXPECT_EQ(MapPageUrl(143).toString(), "qrc:/html/143.html");
    EXPECT_EQ(MapPageUrl(145).toString(), "qrc:/html/145.html");
    // A page id between the two known ones has to give an empty address, not one built from the
    // number.
    EXPECT_TRUE(MapPageUrl(144).isEmpty());
}
