// The map view in a real web view: placing it, passing statements to the page in order (also
// before the page has loaded), surviving failing statements, keeping the page silent and the
// right button away from it, and the notice shown when the web engine cannot run.
#include "map/MapTiles.h"
#include "parser/TextFormat.h"
#include "map/MapTestSupport.h"

#include <QContextMenuEvent>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

TEST(MapView, TakesThePlaceholdersPlaceInsetByTwoPixels)
{
    QWidget window;
    window.resize(800, 600);
    auto* placeholder = new QLabel("MAP", &window);
    placeholder->setProperty(CHtmlMapDlg::kControlIdProperty, CHtmlMapDlg::kPlaceholderControlId);
    placeholder->setGeometry(100, 50, 320, 240);
    QPointer<QLabel> watch(placeholder);
    auto* sibling = new QLabel("other", &window);
    sibling->setGeometry(0, 0, 200, 200);
    window.show();

    auto* map = new CHtmlMapDlg;
    ASSERT_TRUE(map->CreateInPlaceholder(&window));
    EXPECT_TRUE(watch.isNull()) << "the placeholder was not destroyed";
    EXPECT_EQ(map->parentWidget(), &window);
    EXPECT_EQ(map->geometry(), QRect(102, 52, 316, 236));
    EXPECT_TRUE(map->isVisible());
    EXPECT_EQ(window.children().last(), map) << "not on top of its siblings";

    QWidget bare;
    CHtmlMapDlg other;
    EXPECT_FALSE(other.CreateInPlaceholder(&bare));
    EXPECT_FALSE(other.CreateInPlaceholder(nullptr));
}

class MapViewPage : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(map.WebView(), nullptr) << "the web engine cannot run in this test";
        map.resize(640, 480);
    }
    Points Route() { return ToPoints(Snapshot(map)["route"]); }

    CHtmlMapDlg map;
};

TEST_F(MapViewPage, ShowPositionMovesTheMarkerToTheConvertedPosition)
{
    ASSERT_TRUE(LoadAndWait(map, 143));
    EXPECT_TRUE(map.ShowPosition(25.0250, 121.3000));
    const QVariantMap s = Snapshot(map);
    // Exactly the six-decimal values of "marker_at(25.041667, 121.500000)"; the map follows the
    // marker, and the driven part is left to the recording's route.
    EXPECT_EQ(ToPoint(s["marker"]), std::make_pair(25.041667, 121.5));
    EXPECT_EQ(ToPoint(s["center"]), std::make_pair(25.041667, 121.5));
    EXPECT_TRUE(ToPoints(s["driven"]).empty());
}

TEST_F(MapViewPage, StatementsGivenBeforeTheLoadRunInOrderOnceItHasLoaded)
{
    map.RunScript("path_plot(1,1)");
    map.RunScript("path_plot(2,2)");
    ASSERT_TRUE(map.LoadFromResource(143));
    map.RunScript("path_delete()");
    // More than one batch, so that batches must keep their order too.
    const int count = int(CHtmlMapDlg::kBatchSize) * 2 + 500;
    for (int i = 0; i < count; ++i)
        map.RunScript("path_plot(" + std::to_string(i % 80) + "," + std::to_string(i) + ")");
    map.RunScript("movpos(3, 4)");
    EXPECT_FALSE(map.IsPageLoaded());
    ASSERT_TRUE(WaitUntil([&] { return map.IsPageLoaded(); }));

    const QVariantMap s = Snapshot(map);
    const Points route = ToPoints(s["route"]);
    ASSERT_EQ(route.size(), std::size_t(count));
    for (int i = 0; i < count; ++i)
        ASSERT_EQ(route[i].second, i) << "out of order at " << i;
    EXPECT_EQ(ToPoint(s["marker"]), std::make_pair(3.0, 4.0));

    // After a reload the statements wait for the new page again.
    ASSERT_TRUE(map.LoadFromResource(145));
    map.RunScript("path_plot(1,1)");
    ASSERT_TRUE(WaitUntil([&] { return map.IsPageLoaded(); }));
    EXPECT_EQ(Route(), (Points{{1, 1}}));
}

TEST_F(MapViewPage, StatementsWaitForTheLastPageAskedFor)
{
    // A load stopped by a newer one must not release the statements meant for the newer page.
    for (const std::vector<int>& loads : {std::vector<int>{143, 143}, {143, 145}, {145, 143, 145}}) {
        for (int page : loads)
            ASSERT_TRUE(map.LoadFromResource(page));
        map.RunScript("path_plot(1,1)");
        ASSERT_TRUE(WaitUntil([&] { return map.IsPageLoaded(); }));
        EXPECT_EQ(Evaluate(map, "document.title").toString(),
                  loads.back() == 143 ? "Google Maps" : "Hello, World");
        EXPECT_EQ(Route(), (Points{{1, 1}})) << loads.size() << " loads, last " << loads.back();
    }
}

TEST_F(MapViewPage, AFailingStatementDoesNotStopTheOthersOfItsBatch)
{
    ASSERT_TRUE(LoadAndWait(map, 143));
    for (const char* s : {"path_plot(1,1)", "throw new Error('boom')", "path_plot((", "no_such()",
                          "path_plot(2,2)"})
        map.RunScript(s);
    EXPECT_EQ(Route(), (Points{{1, 1}, {2, 2}}));
}

// The window makes its web view only after its first clip has started: the page asked for and
// the statements given before then reach the page once the view exists.
TEST(MapViewLater, TheWebViewMadeLaterLoadsThePageAskedForWithTheStatementsGivenMeanwhile)
{
    CHtmlMapDlg map(nullptr, CHtmlMapDlg::WebViewStart::Later);
    ASSERT_EQ(map.Notice(), nullptr) << "the web engine cannot run in this test";
    EXPECT_EQ(map.WebView(), nullptr);
    map.resize(640, 480);
    map.SetBackgroundColour(QColor(5, 5, 5));
    ASSERT_TRUE(map.LoadFromResource(143));
    map.RunScript("path_plot(1,1)");
    map.ShowPosition(25.0250, 121.3000);
    QCoreApplication::processEvents();
    EXPECT_FALSE(map.IsPageLoaded());

    map.CreateWebView();
    QWebEngineView* view = map.WebView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->page()->backgroundColor(), QColor(5, 5, 5));
    ASSERT_TRUE(WaitUntil([&] { return map.IsPageLoaded(); }));
    EXPECT_EQ(Evaluate(map, "document.title").toString(), "Google Maps");
    const QVariantMap s = Snapshot(map);
    EXPECT_EQ(ToPoints(s["route"]), (Points{{1, 1}}));
    EXPECT_EQ(ToPoint(s["marker"]), std::make_pair(25.041667, 121.5));

    // A second call keeps the view and its page.
    map.CreateWebView();
    EXPECT_EQ(map.WebView(), view);
    EXPECT_TRUE(map.IsPageLoaded());
}

QStringList capturedMessages;
void CaptureMessage(QtMsgType, const QMessageLogContext&, const QString& text)
{
    capturedMessages.append(text);
}

TEST_F(MapViewPage, PageDialogsAndConsoleNeverReachTheUser)
{
    ASSERT_TRUE(LoadAndWait(map, 143));
    capturedMessages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(CaptureMessage);
    // A dialog shown by the page would block this test; console text would be printed.
    for (const char* s : {"alert('velmor-alert')", "confirm('velmor-confirm')",
                          "prompt('velmor-prompt')", "console.log('velmor-console')",
                          "console.error('velmor-console')", "undefined_call()",
                          "path_plot(5,5)"})
        map.RunScript(s);
    const Points route = Route();
    qInstallMessageHandler(previous);
    EXPECT_EQ(route, (Points{{5, 5}}));
    for (const QString& text : capturedMessages)
        EXPECT_FALSE(text.contains("velmor-")) << text.toStdString();
}

TEST_F(MapViewPage, RightButtonNeverReachesThePage)
{
    map.show();
    ASSERT_TRUE(LoadAndWait(map, 143));
    Evaluate(map, "window.seen = []; ['mousedown', 'mouseup', 'contextmenu'].forEach(function (t) {"
                  " document.addEventListener(t, function (e) { seen.push(t + e.button); }, true); });"
                  " true");
    QWidget* input = map.WebView()->focusProxy();
    ASSERT_NE(input, nullptr);
    const QPointF at(200, 200);
    const QPointF global = input->mapToGlobal(at);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                              QEvent::MouseButtonDblClick}) {
        QMouseEvent right(type, at, global, Qt::RightButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::RightButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(input, &right);
    }
    QContextMenuEvent menu(QContextMenuEvent::Mouse, at.toPoint(), global.toPoint());
    QCoreApplication::sendEvent(input, &menu);
    // A left click afterwards does reach the page: the right-button events had their chance.
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(input, &press);
    QCoreApplication::sendEvent(input, &release);

    QStringList seen;
    ASSERT_TRUE(WaitUntil([&] {
        seen = Evaluate(map, "seen").toStringList();
        return seen.contains("mouseup0");
    })) << seen.join(' ').toStdString();
    EXPECT_EQ(seen.join(' ').toStdString(), "mousedown0 mouseup0");
}

TEST(MapViewRoot, WithoutTheSandboxSwitchRootSeesANoticeInsteadOfTheMap)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only root meets the web engine's refusal";
    const QByteArray saved = qgetenv("QTWEBENGINE_DISABLE_SANDBOX");
    const bool wasSet = qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX");
    qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
    CHtmlMapDlg map;
    CHtmlMapDlg later(nullptr, CHtmlMapDlg::WebViewStart::Later);
    if (wasSet)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", saved);
    if (qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").contains("--no-sandbox"))
        GTEST_SKIP() << "the sandbox is switched off through the engine's flags";

    EXPECT_EQ(map.WebView(), nullptr);
    ASSERT_NE(map.Notice(), nullptr);
    EXPECT_TRUE(map.Notice()->text().contains("root user"));
    EXPECT_EQ(map.Notice()->textFormat(), Qt::PlainText);
    EXPECT_FALSE(map.LoadFromResource(143));
    map.RunScript("path_plot(1,1)");
    map.ShowPosition(25.0250, 121.3000);
    EXPECT_FALSE(map.IsPageLoaded());
    // A view meant to make its web view later says so at once, and never makes it.
    ASSERT_NE(later.Notice(), nullptr);
    later.CreateWebView();
    EXPECT_EQ(later.WebView(), nullptr);
    EXPECT_FALSE(later.LoadFromResource(143));
}

} // namespace
