// The window's commands (buttons, keys, drops), private messages and timers.
#include "app/QorDlg.h"

#include "app/AboutText.h"
#include "app/MessageBoxes.h"
#include "map/HtmlMapDlg.h"
#include "playback/VlcPlayer.h"
#include "settings/AppSettings.h"
#include "playback/MessageNumbers.h"
#include "ui/QorFileListCtrl.h"
#include "ui/QorGroupListCtrl.h"
#include "widgets/GSensorCtrl.h"

#include <QMessageBox>

void CQorDlg::OnCommand(int id)
{
    switch (id) {
    case IDC_MAP:
        ToggleMap();
        break;
    case IDC_GSR:
        ToggleCurve();
        break;
    case IDC_MINIMISE:
        Minimize();
        break;
    case IDC_CLOSE:
        close();
        break;
    case IDC_MAXIMISE:
        ToggleMaximize();
        break;
    case IDC_SMALL:
        SetWindowSize(WindowSizeMode::Small);
        break;
    case IDC_MEDIUM:
        SetWindowSize(WindowSizeMode::Medium);
        break;
    case IDC_LARGE:
        SetWindowSize(WindowSizeMode::Large);
        break;
    case IDC_ABOUT:
        ShowAbout();
        break;
    default:
        OnPlaybackCommand(id);
        break;
    }
}

void CQorDlg::ToggleMap()
{
    if (fullView)
        return;
    mapEnabled = !mapEnabled;
    Layout(width(), height());
    if (mapView) {
        mapView->setVisible(mapEnabled);
        mapView->setEnabled(mapEnabled);
    }
    CAppSettings::Instance().WriteInt(SettingsKey::Ui, SettingsKey::MapEnable, mapEnabled ? 1 : 0);
}

void CQorDlg::ToggleCurve()
{
    gsensorEnabled = !gsensorEnabled;
    c_.curve->setVisible(gsensorEnabled);
    if (!fullView)
        Layout(width(), height());
    CAppSettings::Instance().WriteInt(SettingsKey::Ui, SettingsKey::GSensorEnable,
                                      gsensorEnabled ? 1 : 0);
}

void CQorDlg::ShowAbout()
{
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("About Velmor PC Viewer"),
                    QString::fromStdString(AboutText()), QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);
    box.setIconPixmap(icon.pixmap(64, 64));
    box.exec();
}

void CQorDlg::OnPrivateMessage(unsigned message, uintptr_t wParam, uint64_t generation)
{
    switch (message) {
    case UM_VIDEO_DBLCLK:
        ToggleFullView(true);
        break;
    case UM_LANGUAGE_CHANGED:
        OnLanguageChanged();
        break;
    case UM_MAP_PROVIDER_CHANGED:
        mapOption = CAppSettings::Instance().ReadMapOption();
        ReloadMapPage();
        break;
    default:
        OnPlayerMessage(message, wParam, generation);
        break;
    }
}

// The map page again, with the current option and settings; the current clip's route and the
// part driven up to the play time are drawn again once it has loaded.
void CQorDlg::ReloadMapPage()
{
    if (!mapView)
        return;
    mapView->SetMapOption(mapOption);
    LoadMapPage();
    RedrawRouteAfterReload();
}

void CQorDlg::OnTimer(int id)
{
    if (id == TIMER_FULL_VIEW) {
        timers_.KillTimer(TIMER_FULL_VIEW);
        raise();
        activateWindow();
        return;
    }
    OnPlaybackTimer(id);
}

void CQorDlg::OnLanguageChanged()
{
    c_.groupList->RelabelColumns();
    c_.fileList->RelabelColumns();
    RegisterToolTips();
}
