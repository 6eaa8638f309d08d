// The two map pages in a real web view: their script interface, start state, styles, tile
// sources, the Google Maps branch of page 143 and the GCJ-02 conversion of page 145.
#include "map/MapTiles.h"
#include "parser/TextFormat.h"
#include "map/MapWebProfile.h"
#include "map/MapTestSupport.h"

#include <QUrlQuery>
#include <QStandardPaths>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineUrlRequestInterceptor>
#include <gtest/gtest.h>

namespace {

// Records every request of the page and lets only the page's own resources through, so that no
// test depends on the network.
class CRequestLog : public QWebEngineUrlRequestInterceptor {
public:
    // The URL is logged before the verdict, so a refused request still shows up in the list. That
    // is what lets the tests check which servers a page asked for although nothing was fetched
    // from them.
    void interceptRequest(QWebEngineUrlRequestInfo& info) override
    {
        requests.append(info.requestUrl());
        // True refuses the request and false lets it go on. Tiles and the Google script both use
        // another scheme than qrc, so they fail here just as they would on a machine without a
        // connection.
        info.block(info.requestUrl().scheme() != QLatin1String("qrc"));
    }
    // Grows for as long as the fixture lives and is not emptied between loads, so a test that
    // loads two pages finds the requests of both here.
    QList<QUrl> requests;
};

// A stand-in for the Google Maps API: just enough of google.maps for page 143, recording what
// the page made in window.standIn.
const char* const kGoogleMapsStandIn = R"JS(
window.standIn = { maps: [], markers: [], polylines: [] };
window.google = { maps: (function () {
  function LatLng(lat, lng) { this.la = lat; this.ln = lng; }
  LatLng.prototype.lat = function () { return this.la; };
  LatLng.prototype.lng = function () { return this.ln; };
  function MVCArray() { this.items = []; }
  MVCArray.prototype.push = function (v) { this.items.push(v); };
  MVCArray.prototype.clear = function () { this.items = []; };
  MVCArray.prototype.getLength = function () { return this.items.length; };
  MVCArray.prototype.getAt = function (i) { return this.items[i]; };
  MVCArray.prototype.getArray = function () { return this.items; };
  function Map(element, options) {
    this.element = element; this.options = options; this.center = options.center;
    standIn.maps.push(this);
  }
  Map.prototype.setCenter = function (c) { this.center = c; };
  Map.prototype.getCenter = function () { return this.center; };
  Map.prototype.getZoom = function () { return this.options.zoom; };
  function Marker(options) { this.options = options; this.position = options.position; standIn.markers.push(this); }
  Marker.prototype.setPosition = function (p) { this.position = p; };
  Marker.prototype.getPosition = function () { return this.position; };
  Marker.prototype.setVisible = function (v) { this.visible = v; };
  Marker.prototype.getVisible = function () { return this.visible !== false; };
  function Polyline(options) { this.options = options; this.path = new MVCArray(); standIn.polylines.push(this); }
  Polyline.prototype.getPath = function () { return this.path; };
  return { LatLng: LatLng, Map: Map, Marker: Marker, Polyline: Polyline,
           MapTypeId: { ROADMAP: "roadmap" } };
})() };
)JS";

class MapPage : public testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here skips the test body, but TearDown still runs, which is why TearDown
        // checks the view again before using it.
        ASSERT_NE(map.WebView(), nullptr) << "the web engine cannot run in this test";
        // The log has to be in place before the first load, or the requests made while the page
        // starts would be missed. The page does not take ownership of it.
        map.WebView()->page()->setUrlRequestInterceptor(&requests);
        map.resize(640, 480);
    }
    void TearDown() override
    {
        if (map.WebView())
            map.WebView()->page()->setUrlRequestInterceptor(nullptr);
    }

    // Hands the statements over in the order given and does not wait for them. A following
    // Snapshot or Evaluate first delivers what is still queued, so it sees their effect.
    void Run(std::initializer_list<const char*> statements)
    {
        for (const char* s : statements)
            map.RunScript(s);
    }

    // The behaviour of page 143, whichever map library draws it.
    void ExpectGooglePageBehaviour()
    {
        QVariantMap start = Snapshot(map);
        // Exact comparison of doubles works here because page 143 gives coordinates back
        // unconverted: both sides come from the same decimal text.
        EXPECT_EQ(ToPoint(start["center"]), std::make_pair(35.7101, 139.8107));
        EXPECT_EQ(start["zoom"].toInt(), 15);
        EXPECT_EQ(ToPoint(start["marker"]), std::make_pair(35.7101, 139.8107));
        EXPECT_TRUE(start["route"].toList().isEmpty());
        EXPECT_TRUE(start["driven"].toList().isEmpty());

        // movpos does three things: it moves the marker, centres the map on it and appends its
        // point to the driven part. pathdrived_plot just appends, so afterwards marker and centre
        // still stand at 25.15, 121.15 while the driven part ends at 25.16, 121.16.
        Run({"path_plot(25.1,121.1)", "path_plot(25.2,121.2)", "path_plot(25.3,121.3)",
             "movpos(25.15, 121.15)", "pathdrived_plot(25.16,121.16)"});
        QVariantMap s = Snapshot(map);
        EXPECT_EQ(ToPoints(s["route"]), (Points{{25.1, 121.1}, {25.2, 121.2}, {25.3, 121.3}}));
        EXPECT_EQ(ToPoints(s["driven"]), (Points{{25.15, 121.15}, {25.16, 121.16}}));
        EXPECT_EQ(ToPoint(s["marker"]), std::make_pair(25.15, 121.15));
        EXPECT_EQ(ToPoint(s["center"]), std::make_pair(25.15, 121.15));
        EXPECT_EQ(s["zoom"].toInt(), 15);

        // Replaces the driven part by the first n points of the route instead of adding to it:
        // with n = 2 the earlier points 25.15 and 25.16 are gone. An n beyond the route is cut to
        // its length, so 10 gives 3 points.
        Run({"pathdrived_plot_to_n(2)"});
        EXPECT_EQ(ToPoints(Snapshot(map)["driven"]), (Points{{25.1, 121.1}, {25.2, 121.2}}));
        Run({"pathdrived_plot_to_n(10)"});
        EXPECT_EQ(ToPoints(Snapshot(map)["driven"]).size(), 3u);
        Run({"set_center(24.5, 120.5)"});
        EXPECT_EQ(ToPoint(Snapshot(map)["center"]), std::make_pair(24.5, 120.5));

        // The driven part holds its own points: the 3 copied from the route stay when the route is
        // deleted, and go with their own delete statement.
        Run({"path_delete()"});
        s = Snapshot(map);
        EXPECT_TRUE(s["route"].toList().isEmpty());
        EXPECT_EQ(ToPoints(s["driven"]).size(), 3u);
        Run({"pathdrived_delete()"});
        EXPECT_TRUE(Snapshot(map)["driven"].toList().isEmpty());

        // A new source hides the marker until the next position moves it.
        Run({"marker_hide()"});
        // A marker that is not shown may arrive as an invalid value (undefined in JavaScript) or
        // as a null one, so both count as hidden.
        const QVariant hidden = Snapshot(map)["marker"];
        EXPECT_TRUE(!hidden.isValid() || hidden.isNull());
        Run({"movpos(25.2, 121.2)"});
        EXPECT_EQ(ToPoint(Snapshot(map)["marker"]), std::make_pair(25.2, 121.2));
    }

    void ExpectStyle(const QVariant& style, const char* colour)
    {
        const QVariantMap m = style.toMap();
        EXPECT_EQ(m["color"].toString(), colour);
        EXPECT_DOUBLE_EQ(m["opacity"].toDouble(), 0.5);
        EXPECT_EQ(m["weight"].toInt(), 6);
    }

    // Declared before the map so that it is destroyed after it: the page holds a bare pointer to
    // this log.
    CRequestLog requests;
    CHtmlMapDlg map;
};

TEST_F(MapPage, GooglePageWithoutKeyDrawsWithLeafletOnOpenStreetMapTiles)
{
    ASSERT_TRUE(LoadAndWait(map, 143));
    EXPECT_EQ(Evaluate(map, "document.title").toString(), "Google Maps");
    const QVariantMap s = Snapshot(map);
    EXPECT_EQ(s["engine"].toString(), "leaflet");
    ExpectStyle(s["routeStyle"], "#8833FF");
    ExpectStyle(s["drivenStyle"], "#55EE55");
    EXPECT_EQ(s["tiles"].toMap()["url"].toString(), kDefaultMapTiles);
    EXPECT_TRUE(s["tiles"].toMap()["attribution"].toString().contains("OpenStreetMap"));
    // The marker can be dragged, and the attribution is shown on the map.
    EXPECT_TRUE(Evaluate(map, "document.querySelector('.leaflet-marker-draggable') !== null").toBool());
    EXPECT_TRUE(Evaluate(map, "document.querySelector('.leaflet-control-attribution').textContent")
                    .toString()
                    .contains("OpenStreetMap contributors"));
    // Blocked requests are in the log too, so finding no such host shows that the page did not
    // even try.
    for (const QUrl& url : requests.requests)
        EXPECT_NE(url.host(), "maps.googleapis.com") << "no key, no Google script";
    ExpectGooglePageBehaviour();
}

TEST_F(MapPage, GooglePageUsesTheGoogleMapsApiWhenItIsThere)
{
    QWebEngineScript standIn;
    standIn.setName("google-maps-stand-in");
    // Runs before the page's own scripts, so google.maps already exists when the page chooses its
    // map library.
    standIn.setInjectionPoint(QWebEngineScript::DocumentCreation);
    // The main world shares its globals with the page's scripts. In an isolated world the page
    // would not see window.google and would draw with Leaflet.
    standIn.setWorldId(QWebEngineScript::MainWorld);
    standIn.setSourceCode(kGoogleMapsStandIn);
    map.WebView()->page()->scripts().insert(standIn);
    ASSERT_TRUE(LoadAndWait(map, 143));

    EXPECT_EQ(Snapshot(map)["engine"].toString(), "google");
    // The outer parentheses make the braces an object expression rather than a block. Whether a
    // marker or line belongs to the map is decided inside the page with ===, because object
    // identity is lost once a value is converted to QVariant.
    const QVariantMap made = Evaluate(map, R"JS(({
        maps: standIn.maps.length, markers: standIn.markers.length,
        mapElement: standIn.maps[0].element.id, zoom: standIn.maps[0].options.zoom,
        mapType: standIn.maps[0].options.mapTypeId,
        draggable: standIn.markers[0].options.draggable, title: standIn.markers[0].options.title,
        markerOnMap: standIn.markers[0].options.map === standIn.maps[0],
        lines: standIn.polylines.map(function (p) { return [p.options.strokeColor,
            p.options.strokeOpacity, p.options.strokeWeight, p.options.map === standIn.maps[0]]; })
    }))JS").toMap();
    EXPECT_EQ(made["maps"].toInt(), 1);
    EXPECT_EQ(made["markers"].toInt(), 1);
    EXPECT_EQ(made["mapElement"].toString(), "map_canvas");
    EXPECT_EQ(made["zoom"].toInt(), 15);
    EXPECT_EQ(made["mapType"].toString(), "roadmap");
    EXPECT_TRUE(made["draggable"].toBool());
    EXPECT_EQ(made["title"].toString(), "");
    EXPECT_TRUE(made["markerOnMap"].toBool());
    // List equality depends on order, so the route's line must be created first and the driven one
    // second.
    EXPECT_EQ(made["lines"].toList(),
              (QVariantList{QVariantList{"#8833FF", 0.5, 6, true},
                            QVariantList{"#55EE55", 0.5, 6, true}}));
    // The same checks as with Leaflet, so the two libraries cannot drift apart in what the
    // snapshot reports.
    ExpectGooglePageBehaviour();
}

TEST_F(MapPage, GooglePageWithKeyAsksForTheApiAndFallsBackWithoutIt)
{
    // Holds characters that would split the query, end a quoted attribute or close the script
    // element if the key were put into the page unencoded.
    const std::string key = "AIza-test&key=\"x\" </script>";
    map.SetMapKey(key);
    ASSERT_TRUE(LoadAndWait(map, 143));
    QUrl api;
    for (const QUrl& url : requests.requests)
        if (url.host() == "maps.googleapis.com")
            api = url;
    // A default-made QUrl is invalid, so this fails when the loop above found no matching request.
    ASSERT_TRUE(api.isValid()) << "the page did not ask for the Google Maps API";
    EXPECT_EQ(api.scheme(), "https");
    EXPECT_EQ(api.path(), "/maps/api/js");
    // The query is split at raw & signs before the values are decoded. With an unencoded key the
    // value would end at "AIza-test", so equality shows that the whole key was encoded.
    EXPECT_EQ(QUrlQuery(api).queryItemValue("key", QUrl::FullyDecoded).toStdString(), key);
    // The request was blocked, as it is without network: the page still draws.
    EXPECT_EQ(Snapshot(map)["engine"].toString(), "leaflet");
    Run({"path_plot(1.5,2.5)"});
    EXPECT_EQ(ToPoints(Snapshot(map)["route"]), (Points{{1.5, 2.5}}));
}

TEST_F(MapPage, TileTemplatesReachThePages)
{
    // The first template is for page 143, the second for page 145. Both are set before loading and
    // still hold for the second load below.
    map.SetTileTemplates("https://tiles.example.org/{z}/{x}/{y}.png",
                         "https://cn.example.org/{z}/{x}/{y}.png");
    ASSERT_TRUE(LoadAndWait(map, 143));
    QVariantMap tiles = Snapshot(map)["tiles"].toMap();
    EXPECT_EQ(tiles["url"].toString(), "https://tiles.example.org/{z}/{x}/{y}.png");
    // For a template other than the default the attribution is built from the host name of its
    // URL.
    EXPECT_EQ(tiles["attribution"].toString(), "Map tiles: tiles.example.org");
    bool asked = false;
    for (const QUrl& url : requests.requests)
        asked = asked || url.host() == "tiles.example.org";
    EXPECT_TRUE(asked) << "no tile was requested from the template's server";

    ASSERT_TRUE(LoadAndWait(map, 145));
    tiles = Snapshot(map)["tiles"].toMap();
    EXPECT_EQ(tiles["url"].toString(), "https://cn.example.org/{z}/{x}/{y}.png");
}

TEST_F(MapPage, TilesAreFetchedByANamedProfileWithADiskCacheAndOurUserAgent)
{
    ASSERT_TRUE(LoadAndWait(map, 143));
    const QWebEngineProfile* profile = map.WebView()->page()->profile();
    EXPECT_EQ(profile, MapWebProfile());
    // An off-the-record profile keeps its data in memory, so the disk cache and the storage paths
    // checked below need a profile with a name.
    EXPECT_FALSE(profile->isOffTheRecord());
    EXPECT_EQ(profile->storageName(), "map");
    EXPECT_EQ(profile->httpCacheType(), QWebEngineProfile::DiskHttpCache);
    // Under the user's folders named velmor, as the settings folder is.
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // Both locations follow the XDG variables that the test support header points at a temporary
    // folder. The generic locations carry no application name, so the velmor folder is part of the
    // expected path.
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    EXPECT_EQ(profile->persistentStoragePath(), data + "/velmor/QtWebEngine/map");
    EXPECT_EQ(profile->cachePath(), cache + "/velmor/QtWebEngine/map");
    EXPECT_TRUE(Evaluate(map, "navigator.userAgent").toString().startsWith("VelmorPCViewer/"));
}

TEST_F(MapPage, ChinaPageDrawsInGcj02WithItsSevenFunctions)
{
    ASSERT_TRUE(LoadAndWait(map, 145));
    EXPECT_EQ(Evaluate(map, "document.title").toString(), "Hello, World");
    QVariantMap s = Snapshot(map);
    EXPECT_EQ(s["engine"].toString(), "leaflet");
    EXPECT_EQ(ToPoint(s["center"]), std::make_pair(35.7101, 139.8107));
    EXPECT_EQ(s["zoom"].toInt(), 16);
    // Unlike page 143, this page starts without a marker; the first movpos brings it up.
    EXPECT_FALSE(s["marker"].isValid() && !s["marker"].isNull()) << "marker shown before movpos";
    ExpectStyle(s["routeStyle"], "blue");
    ExpectStyle(s["drivenStyle"], "red");
    EXPECT_EQ(s["tiles"].toMap()["url"].toString(), kDefaultChinaMapTiles);
    EXPECT_TRUE(s["tiles"].toMap()["attribution"].toString().contains("AutoNavi"));
    // typeof gives "undefined" for an undeclared name instead of throwing, so the absence of these
    // two functions of page 143 can be tested directly.
    EXPECT_EQ(Evaluate(map, "typeof set_center + ' ' + typeof pathdrived_plot_to_n").toString(),
              "undefined undefined");

    // Published WGS-84 to GCJ-02 pairs (Shanghai, Shenzhen, Beijing); Tokyo lies outside China
    // and keeps its coordinates.
    const std::pair<Points::value_type, Points::value_type> pairs[] = {
        {{31.1774276, 121.5272106}, {31.17530398364597, 121.531541859215}},
        {{22.543847, 113.912316}, {22.540796131694766, 113.9171764808363}},
        {{39.911954, 116.377817}, {39.91334545536069, 116.38404722455657}},
        {{35.7101, 139.8107}, {35.7101, 139.8107}},
    };
    // FormatC rounds to six decimals: 31.1774276 is sent as 31.177428, about 4e-7 degrees off. The
    // route is therefore compared with a tolerance of 1e-5.
    for (const auto& [wgs, gcj] : pairs)
        map.RunScript(FormatC("path_plot(%f,%f)", wgs.first, wgs.second));
    // Written out with all seven decimals, so the marker and centre can be held to 1e-9 below.
    map.RunScript("movpos(31.1774276, 121.5272106)");
    map.RunScript("pathdrived_plot(22.543847,113.912316)");
    s = Snapshot(map);
    const Points route = ToPoints(s["route"]);
    ASSERT_EQ(route.size(), 4u);
    for (std::size_t i = 0; i < route.size(); ++i) {
        // Seventeen significant digits carry a double through text unchanged, so this checks the
        // conversion itself without the rounding of the route statements.
        const auto gcj = ToPoint(Evaluate(map, QString("wgs84ToGcj02(%1, %2)")
                                                   .arg(pairs[i].first.first, 0, 'g', 17)
                                                   .arg(pairs[i].first.second, 0, 'g', 17)));
        EXPECT_NEAR(gcj.first, pairs[i].second.first, 1e-9) << i;
        EXPECT_NEAR(gcj.second, pairs[i].second.second, 1e-9) << i;
        // "%f" keeps six decimals; the page's point is the conversion of that text.
        EXPECT_NEAR(route[i].first, pairs[i].second.first, 1e-5) << i;
        EXPECT_NEAR(route[i].second, pairs[i].second.second, 1e-5) << i;
    }
    const auto shanghai = pairs[0].second;
    EXPECT_NEAR(ToPoint(s["marker"]).first, shanghai.first, 1e-9);
    EXPECT_NEAR(ToPoint(s["marker"]).second, shanghai.second, 1e-9);
    EXPECT_NEAR(ToPoint(s["center"]).first, shanghai.first, 1e-9);
    EXPECT_EQ(s["zoom"].toInt(), 16);
    const Points driven = ToPoints(s["driven"]);
    // The first driven point comes from movpos (Shanghai) and the second from pathdrived_plot
    // (Shenzhen), hence index 1 on both sides of the next check.
    ASSERT_EQ(driven.size(), 2u);
    EXPECT_NEAR(driven[1].second, pairs[1].second.second, 1e-5);

    Run({"path_delete()"});
    EXPECT_TRUE(Snapshot(map)["route"].toList().isEmpty());
    Run({"pathdrived_delete()"});
    EXPECT_TRUE(Snapshot(map)["driven"].toList().isEmpty());
    Run({"marker_hide()"});
    const QVariant hidden = Snapshot(map)["marker"];
    EXPECT_TRUE(!hidden.isValid() || hidden.isNull());
}

} // namespace
