/*
 * Holds one map view that may be absent: when it cannot be made in its placeholder the pointer
 * goes back to null, which the later calls test. Create connects the redraw before it asks for the
 * first page, so that no finished load goes unreported. Reload sets the option, then LoadPage
 * hands over the key and tile templates before naming the page. StartWebView is a separate, later
 * step.
 */
#include "app/MapPane.h"

#include "map/HtmlMapDlg.h"
#include "map/MapTiles.h"
#include "settings/AppSettings.h"

#include <QColor>

void CMapPane::Create(QWidget& window, bool enabled, int option, const QColor& background,
                      std::function<void()> redraw)
{
    view_ = new CHtmlMapDlg(&window, CHtmlMapDlg::WebViewStart::Later);
    if (!view_->CreateInPlaceholder(&window)) {
        delete view_;
        view_ = nullptr;
        return;
    }
    view_->SetBackgroundColour(background);
    QObject::connect(view_, &CHtmlMapDlg::PageLoaded, view_, std::move(redraw));
    // A map switched off in an earlier run stays off.
    SetEnabled(enabled);
    Reload(option);
}

void CMapPane::StartWebView()
{
    if (view_)
        view_->CreateWebView();
}

void CMapPane::Reload(int option)
{
    // Kept even without a view; LoadPage picks the page from it.
    option_ = option;
    if (!view_)
        return;
    view_->SetMapOption(option_);
    LoadPage();
}

// The settings the pages read are handed over before every load, so that a change of them in
// Qor.ini takes effect at the next reload.
void CMapPane::LoadPage()
{
    // The view is used unchecked here, so a caller tests it first, as Reload does.
    const CAppSettings& settings = CAppSettings::Instance();
    view_->SetMapKey(settings.ReadString(SettingsKey::Ui, "MAP_KEY"));
    view_->SetTileTemplates(settings.ReadString(SettingsKey::Ui, "MAP_TILES", kDefaultMapTiles),
                            settings.ReadString(SettingsKey::Ui, "MAP_TILES_CN",
                                                kDefaultChinaMapTiles));
    view_->LoadFromResource(CHtmlMapDlg::PageForMapOption(option_));
}

void CMapPane::SetEnabled(bool enabled)
{
    if (!view_)
        return;
    view_->setVisible(enabled);
    view_->setEnabled(enabled);
}

void CMapPane::Place(const PixelRect& r)
{
    if (view_)
        view_->setGeometry(r.left, r.top, r.Width(), r.Height());
}

void CMapPane::Park()
{
    if (view_)
        view_->setGeometry(0, 0, 1, 1);
}

void CMapPane::Show()
{
    if (view_)
        view_->show();
}

void CMapPane::Repaint()
{
    if (!view_)
        return;
    // The view ends up shown even if it was hidden before.
    view_->hide();
    view_->show();
}
