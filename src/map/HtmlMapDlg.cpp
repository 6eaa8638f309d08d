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

CHtmlMapDlg::CHtmlMapDlg(QWidget* parent)
    : QWidget(parent), m_config{{}, kDefaultMapTiles, kDefaultChinaMapTiles}
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    const QString refusal = WebEngineRefusal();
    if (refusal.isEmpty())
        CreateWebView();
    else
        CreateNotice(refusal);
    layout->addWidget(m_view ? static_cast<QWidget*>(m_view) : m_notice);
}

void CHtmlMapDlg::CreateWebView()
{
    m_view = new QWebEngineView(this);
    m_view->setPage(new CSilentMapPage(MapWebProfile(), m_view));
    m_view->setContextMenuPolicy(Qt::NoContextMenu);
    m_view->installEventFilter(this);
    for (QWidget* child : m_view->findChildren<QWidget*>())
        child->installEventFilter(this);
    connect(m_view->page(), &QWebEnginePage::loadingChanged, this, &CHtmlMapDlg::OnLoadingChanged);
    UpdateConfigScript();
}

void CHtmlMapDlg::CreateNotice(const QString& text)
{
    m_notice = new QLabel(text, this);
    m_notice->setTextFormat(Qt::PlainText);
    m_notice->setWordWrap(true);
    m_notice->setAlignment(Qt::AlignCenter);
    m_notice->setMargin(12);
    // Its own colours: readable on the skin's near-black as on any other background.
    QPalette colours = m_notice->palette();
    colours.setColor(QPalette::Window, QColor(0x24, 0x24, 0x24));
    colours.setColor(QPalette::WindowText, QColor(0xd8, 0xd8, 0xd8));
    m_notice->setPalette(colours);
    m_notice->setAutoFillBackground(true);
}

CHtmlMapDlg::~CHtmlMapDlg() = default;

bool CHtmlMapDlg::CreateInPlaceholder(QWidget* parent)
{
    QWidget* placeholder = parent ? FindControl(parent, kPlaceholderControlId) : nullptr;
    if (!placeholder)
        return false;
    const QRect area(placeholder->mapTo(parent, QPoint(0, 0)), placeholder->size());
    delete placeholder;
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
    m_config.googleKey = key;
    UpdateConfigScript();
}

void CHtmlMapDlg::SetTileTemplates(const std::string& tiles, const std::string& tilesChina)
{
    m_config.tiles = tiles;
    m_config.tilesChina = tilesChina;
    UpdateConfigScript();
}

bool CHtmlMapDlg::LoadFromResource(int resourceId)
{
    const QUrl url = MapPageUrl(resourceId);
    if (!m_view || url.isEmpty())
        return false;
    // From here until the new page has loaded, statements wait for it.
    m_pageLoaded = false;
    m_requestedUrl = url;
    m_view->load(url);
    return true;
}

bool CHtmlMapDlg::ShowPosition(double rawLatDdmm, double rawLonDdmm)
{
    return RunScript(MovposStatement(rawLatDdmm, rawLonDdmm));
}

bool CHtmlMapDlg::RunScript(const std::string& statement)
{
    if (!m_view)
        return true;
    m_statements.Push(statement);
    if (m_pageLoaded)
        ScheduleFlush();
    return true;
}

void CHtmlMapDlg::OnLoadingChanged(const QWebEngineLoadingInfo& info)
{
    // Only the end of the load last asked for counts: an earlier load that ends late (stopped
    // by a newer one) must not release the statements meant for the new page.
    const bool finished = info.status() == QWebEngineLoadingInfo::LoadSucceededStatus
                          || info.status() == QWebEngineLoadingInfo::LoadFailedStatus;
    if (!finished || info.url() != m_requestedUrl)
        return;
    m_pageLoaded = true;
    ScheduleFlush();
    emit PageLoaded();
}

void CHtmlMapDlg::ScheduleFlush()
{
    if (m_flushScheduled)
        return;
    m_flushScheduled = true;
    QMetaObject::invokeMethod(this, &CHtmlMapDlg::FlushStatements, Qt::QueuedConnection);
}

void CHtmlMapDlg::FlushStatements()
{
    m_flushScheduled = false;
    if (!m_pageLoaded)
        return;
    while (!m_statements.Empty())
        m_view->page()->runJavaScript(BatchScript(m_statements.TakeBatch(kBatchSize)));
}

void CHtmlMapDlg::UpdateConfigScript()
{
    if (!m_view)
        return;
    QWebEngineScriptCollection& scripts = m_view->page()->scripts();
    for (const QWebEngineScript& old : scripts.find(kConfigScriptName))
        scripts.remove(old);
    QWebEngineScript script;
    script.setName(kConfigScriptName);
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::MainWorld);
    script.setSourceCode(MapConfigScript(m_config));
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
        QObject* child = static_cast<QChildEvent*>(event)->child();
        if (child->isWidgetType())
            child->installEventFilter(this);
    }
    if (IsRightButtonEvent(event) || event->type() == QEvent::ContextMenu)
        return true;
    return QWidget::eventFilter(watched, event);
}
