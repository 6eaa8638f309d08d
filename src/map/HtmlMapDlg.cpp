/*
 * Hosts a map page in a web view and feeds it settings and script statements. Settings are
 * injected as the document is created, while statements go through a queue that one deferred call
 * empties once the requested page has ended loading. A widget holds either the web view or a
 * notice, or neither until CreateWebView runs, so the methods test those pointers before they act.
 * The page address and the background colour are remembered, which lets them be set before the
 * view exists.
 */
#include "map/HtmlMapDlg.h"

#include "map/MapTiles.h"
#include "map/MapWebProfile.h"
#include "map/SilentMapPage.h"
#include "map/WebEngineSupport.h"

#include <QChildEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QVBoxLayout>
#include <QWebEngineLoadingInfo>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>

namespace {

const QString kConfigScriptName = QStringLiteral("velmor-map-config");

// The type is tested before the cast, because only mouse events have a button to ask for.
bool IsRightButtonEvent(const QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        return static_cast<const QMouseEvent*>(event)->button() == Qt::RightButton;
    default:
        return false;
    }
}

// The search covers descendants at any depth. Checking isValid keeps a widget without the property
// from matching id 0, which toInt would return for it.
QWidget* FindControl(QWidget* parent, int id)
{
    const auto children = parent->findChildren<QWidget*>();
    for (QWidget* child : children) {
        const QVariant value = child->property(CHtmlMapDlg::kControlIdProperty);
        if (value.isValid() && value.toInt() == id)
            return child;
    }
    return nullptr;
}

} // namespace

// The engine's refusal is looked at before the start mode, so a view made with Later shows the
// notice at once, and the notice then makes CreateWebView do nothing.
CHtmlMapDlg::CHtmlMapDlg(QWidget* parent, WebViewStart start)
    : QWidget(parent), config_{{}, kDefaultMapTiles, kDefaultChinaMapTiles}
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    const QString refusal = WebEngineRefusal();
    if (!refusal.isEmpty())
        CreateNotice(refusal);
    else if (start == WebViewStart::Now)
        CreateWebView();
}

void CHtmlMapDlg::CreateWebView()
{
    if (view_ || notice_)
        return;
    view_ = new QWebEngineView(this);
    view_->setPage(new CSilentMapPage(MapWebProfile(), view_));
    view_->setContextMenuPolicy(Qt::NoContextMenu);
    view_->installEventFilter(this);
    // Child widgets that exist already sent their ChildAdded event before the filter was
    // installed, so they are fetched here; later ones are caught in eventFilter.
    for (QWidget* child : view_->findChildren<QWidget*>())
        child->installEventFilter(this);
    connect(view_->page(), &QWebEnginePage::loadingChanged, this, &CHtmlMapDlg::OnLoadingChanged);
    // Has to come before the load below, since a script added after the document is created would
    // miss that page.
    UpdateConfigScript();
    ApplyBackgroundColour();
    layout()->addWidget(view_);
    if (!requestedUrl_.isEmpty())
        view_->load(requestedUrl_);
}

void CHtmlMapDlg::CreateNotice(const QString& text)
{
    notice_ = new QLabel(text, this);
    notice_->setTextFormat(Qt::PlainText);
    notice_->setWordWrap(true);
    notice_->setAlignment(Qt::AlignCenter);
    notice_->setMargin(12);
    // Its own colours: readable on the skin's near-black as on any other background.
    QPalette colours = notice_->palette();
    colours.setColor(QPalette::Window, QColor(0x24, 0x24, 0x24));
    colours.setColor(QPalette::WindowText, QColor(0xd8, 0xd8, 0xd8));
    notice_->setPalette(colours);
    notice_->setAutoFillBackground(true);
    layout()->addWidget(notice_);
}

CHtmlMapDlg::~CHtmlMapDlg() = default;

bool CHtmlMapDlg::CreateInPlaceholder(QWidget* parent)
{
    QWidget* placeholder = parent ? FindControl(parent, kPlaceholderControlId) : nullptr;
    if (!placeholder)
        return false;
    // Measured before the placeholder is deleted, and mapped because it may be nested deeper than
    // a direct child. A 100 by 50 placeholder at (10, 20) gives a view of 96 by 46 at (12, 22).
    const QRect area(placeholder->mapTo(parent, QPoint(0, 0)), placeholder->size());
    delete placeholder;
    // Changing the parent hides a widget, which is why show is called afterwards.
    setParent(parent);
    setGeometry(area.adjusted(2, 2, -2, -2));
    raise();
    show();
    return true;
}

int CHtmlMapDlg::PageForMapOption(int option)
{
    return option == 1 ? kChinaPageId : kGooglePageId;
}

void CHtmlMapDlg::SetMapKey(const std::string& key)
{
    config_.googleKey = key;
    UpdateConfigScript();
}

void CHtmlMapDlg::SetTileTemplates(const std::string& tiles, const std::string& tilesChina)
{
    config_.tiles = tiles;
    config_.tilesChina = tilesChina;
    UpdateConfigScript();
}

bool CHtmlMapDlg::LoadFromResource(int resourceId)
{
    const QUrl url = MapPageUrl(resourceId);
    if (notice_ || url.isEmpty())
        return false;
    // From here until the new page has loaded, statements wait for it.
    pageLoaded_ = false;
    // Kept even without a view: CreateWebView loads it later, and OnLoadingChanged compares each
    // finished load with it.
    requestedUrl_ = url;
    if (view_)
        view_->load(url);
    return true;
}

void CHtmlMapDlg::SetBackgroundColour(const QColor& colour)
{
    if (notice_)
        return;
    background_ = colour;
    ApplyBackgroundColour();
}

// Runs when the colour is set and again when the view is made, so the two may happen in either
// order.
void CHtmlMapDlg::ApplyBackgroundColour()
{
    if (!background_)
        return;
    const QColor colour = *background_;
    if (view_)
        view_->page()->setBackgroundColor(colour);
    // The view's own widgets too: right after a resize, before its first picture at the new
    // size, the web view shows its palette (white by default).
    for (QWidget* widget : {static_cast<QWidget*>(this), static_cast<QWidget*>(view_)}) {
        if (!widget)
            continue;
        QPalette colours = widget->palette();
        colours.setColor(QPalette::Window, colour);
        colours.setColor(QPalette::Base, colour);
        widget->setPalette(colours);
        widget->setAutoFillBackground(true);
    }
}

bool CHtmlMapDlg::ShowPosition(double rawLatDdmm, double rawLonDdmm)
{
    return RunScript(MarkerStatement(rawLatDdmm, rawLonDdmm));
}

bool CHtmlMapDlg::RunScript(const std::string& statement)
{
    // With a notice there is no page to run anything, so the statement is dropped and still
    // reported as taken.
    if (notice_)
        return true;
    // Statements pass through the queue even when the page is ready, which keeps their order and
    // lets them gather into batches.
    statements_.Push(statement);
    if (pageLoaded_)
        ScheduleFlush();
    return true;
}

void CHtmlMapDlg::OnLoadingChanged(const QWebEngineLoadingInfo& info)
{
    // Only the end of the load last asked for counts: an earlier load that ends late (stopped
    // by a newer one) must not release the statements meant for the new page.
    const bool finished = info.status() == QWebEngineLoadingInfo::LoadSucceededStatus
                          || info.status() == QWebEngineLoadingInfo::LoadFailedStatus;
    if (!finished || info.url() != requestedUrl_)
        return;
    // A failed load ends the wait just as a successful one does, so PageLoaded does not prove that
    // the page is there.
    pageLoaded_ = true;
    ScheduleFlush();
    emit PageLoaded();
}

void CHtmlMapDlg::ScheduleFlush()
{
    // One pending call is enough, as it empties the whole queue: 2500 statements given in one turn
    // make one call and three scripts, of 1000, 1000 and 500.
    if (flushScheduled_)
        return;
    flushScheduled_ = true;
    QMetaObject::invokeMethod(this, &CHtmlMapDlg::FlushStatements, Qt::QueuedConnection);
}

void CHtmlMapDlg::FlushStatements()
{
    // Cleared before the early return, or no later flush could be scheduled.
    flushScheduled_ = false;
    // Another page may have been requested since the call was queued; the statements then stay
    // until OnLoadingChanged schedules a new flush. A loaded page also implies that view_ is set,
    // since only its page's signal sets the flag.
    if (!pageLoaded_)
        return;
    while (!statements_.Empty())
        view_->page()->runJavaScript(BatchScript(statements_.TakeBatch(kBatchSize)));
}

void CHtmlMapDlg::UpdateConfigScript()
{
    if (!view_)
        return;
    QWebEngineScriptCollection& scripts = view_->page()->scripts();
    // The collection can hold several scripts of one name, so the old one is removed first;
    // otherwise outdated settings would be injected as well.
    for (const QWebEngineScript& old : scripts.find(kConfigScriptName))
        scripts.remove(old);
    QWebEngineScript script;
    script.setName(kConfigScriptName);
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    // The page's own scripts run in the main world and would not see a window variable set in an
    // isolated one.
    script.setWorldId(QWebEngineScript::MainWorld);
    script.setSourceCode(MapConfigScript(config_));
    scripts.insert(script);
}

void CHtmlMapDlg::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    update();
}

void CHtmlMapDlg::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    update();
}

bool CHtmlMapDlg::eventFilter(QObject* watched, QEvent* event)
{
    // The web view draws and takes input through a child widget it makes itself: watch that
    // too, so that the right button never reaches the page.
    if (event->type() == QEvent::ChildAdded) {
        // The child may still be under construction here, so nothing beyond its being a widget is
        // asked. Once filtered, it reports its own new children too, which covers deeper nesting.
        QObject* child = static_cast<QChildEvent*>(event)->child();
        if (child->isWidgetType())
            child->installEventFilter(this);
    }
    // The context menu key sends ContextMenu without a mouse button, hence the separate test.
    // Returning true consumes the event.
    if (IsRightButtonEvent(event) || event->type() == QEvent::ContextMenu)
        return true;
    return QWidget::eventFilter(watched, event);
}
