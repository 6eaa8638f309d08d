#pragma once

#include "library/LibraryViews.h"
#include "map/MapScripts.h"
#include "map/MapStatementQueue.h"

#include <QColor>
#include <QUrl>
#include <QWidget>
#include <optional>
#include <string>

class QLabel;
class QWebEngineLoadingInfo;
class QWebEngineView;

// The map view: a web view showing map page 143 (OpenStreetMap, or Google Maps with an API key)
// or 145 (AutoNavi's map of China) from the resources, driven only by one-line script statements
// run on the page. Statements run in the order given; those given before the page has loaded
// wait (in a bounded queue) and run once it has. Statements given in one turn of the event loop
// reach the page together, in batches, so that a route of thousands of points never stalls the
// window. The view shows no context menu, ignores the right mouse button and keeps the page's
// dialogs and console to itself. When the web engine cannot run in this process (as root
// without its sandbox switched off), the view says so in plain words instead and takes no
// statements.
//
// Making the web view starts the web engine (about a quarter of a second of the user-interface
// thread, and its helper processes): a window that has something more urgent to start first
// makes the view with WebViewStart::Later and calls CreateWebView when it is ready. Until then
// the view shows its background, and the page asked for and the statements given wait for it.
class CHtmlMapDlg : public QWidget, public IMapView {
    Q_OBJECT
public:
    enum class WebViewStart { Now, Later };

    static constexpr int kPlaceholderControlId = 1004;
    static constexpr const char* kControlIdProperty = "controlId";
    static constexpr int kGooglePageId = 143;
    static constexpr int kChinaPageId = 145;
    // Statements kept while the page loads; beyond this the oldest are dropped.
    static constexpr std::size_t kMaxPendingStatements = 100000;
    // Statements per script handed to the page.
    static constexpr std::size_t kBatchSize = 1000;

    explicit CHtmlMapDlg(QWidget* parent = nullptr, WebViewStart start = WebViewStart::Now);
    ~CHtmlMapDlg() override;

    // Makes the web view of a view made with WebViewStart::Later and loads the page asked for
    // meanwhile. Does nothing when the view exists or the web engine cannot run.
    void CreateWebView();

    // Takes the place of the parent's child widget whose "controlId" property is 1004 (the
    // placeholder, which is destroyed), inset by 2 pixels on every side, on top of its siblings,
    // and shows itself. False when the parent has no such placeholder.
    bool CreateInPlaceholder(QWidget* parent);

    // 0 = OpenStreetMap (page 143), 1 = AutoNavi, China (page 145); 0 after construction.
    void SetMapOption(int option) { mapOption_ = option; }
    int MapOption() const { return mapOption_; }
    // The page of a map option: 145 for 1, 143 for every other value.
    static int PageForMapOption(int option);

    // Settings the pages read when they load ("UI"/"MAP_KEY", "UI"/"MAP_TILES",
    // "UI"/"MAP_TILES_CN"); they take effect at the next LoadFromResource.
    void SetMapKey(const std::string& key);
    void SetTileTemplates(const std::string& tiles, const std::string& tilesChina);

    // Loads page 143 or 145 (once the web view exists); false for any other id or when the web
    // engine cannot run.
    bool LoadFromResource(int resourceId);

    // Moves the marker to a position in dd.mmmm form (raw coordinate / 100): runs
    // "marker_at(%f, %f)" with the position in decimal degrees. Returns true.
    bool ShowPosition(double rawLatDdmm, double rawLonDdmm) override;
    // Runs one statement (UTF-8) on the page. Returns true.
    bool RunScript(const std::string& statement) override;

    // What the view shows where the page draws nothing yet: before the first load, and while
    // the page lays itself out again after a resize. Chromium's default is white.
    void SetBackgroundColour(const QColor& colour);

    bool IsPageLoaded() const { return pageLoaded_; }
    // The web view; null before CreateWebView and when the web engine cannot run in this process.
    QWebEngineView* WebView() const { return view_; }
    // The plain-words notice shown instead of the map; null when the map can be shown.
    QLabel* Notice() const { return notice_; }

signals:
    // The requested page has finished loading (and its queued statements are on their way).
    void PageLoaded();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ApplyBackgroundColour();
    void CreateNotice(const QString& text);
    void OnLoadingChanged(const QWebEngineLoadingInfo& info);
    void ScheduleFlush();
    void FlushStatements();
    void UpdateConfigScript();

    QWebEngineView* view_ = nullptr;
    QLabel* notice_ = nullptr;
    int mapOption_ = 0;
    MapPageConfig config_;
    QUrl requestedUrl_;
    std::optional<QColor> background_;
    bool pageLoaded_ = false;
    bool flushScheduled_ = false;
    CMapStatementQueue statements_{kMaxPendingStatements};
};
