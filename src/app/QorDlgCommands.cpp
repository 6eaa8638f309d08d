// The window's commands: one table from control id to handler, shared by the buttons, the keys
// and the menus; the map, curve, about and configuration commands.
#include "app/QorDlg.h"

#include "app/AboutDialog.h"
#include "settings/AppSettings.h"
#include "ui/QocConfigDlg.h"
#include "ui/QorFileListCtrl.h"
#include "ui/QorGroupListCtrl.h"
#include "ui/QtTranslations.h"
#include "widgets/SpeedLabelStatic.h"
#include "widgets/GSensorCtrl.h"


void CQorDlg::RegisterCommands()
{
    commands_.Add(IDC_MAP, [this] { ToggleMap(); });
    commands_.Add(IDC_GSR, [this] { ToggleCurve(); });
    commands_.Add(IDC_MINIMISE, [this] { frame_.Minimize(); });
    commands_.Add(IDC_CLOSE, [this] { close(); });
    commands_.Add(IDC_MAXIMISE, [this] { ToggleMaximize(); });
    commands_.Add(IDC_SMALL, [this] { frame_.SetSize(WindowSizeMode::Small); });
    commands_.Add(IDC_MEDIUM, [this] { frame_.SetSize(WindowSizeMode::Medium); });
    commands_.Add(IDC_LARGE, [this] { frame_.SetSize(WindowSizeMode::Large); });
    commands_.Add(IDC_ABOUT, [this] { ShowAbout(); });
    commands_.Add(IDC_CONF, [this] { RunConfiguration(); });
    commands_.Add(IDC_SAVE, [this] { fileCommands_.SaveChecked(); });
    commands_.Add(IDC_DEL, [this] { fileCommands_.DeleteChecked(); });
    commands_.Add(IDC_LOCK, [this] { fileCommands_.UnlockChecked(); });
    commands_.Add(IDC_KML, [this] { fileCommands_.ExportKml(); });
    RegisterPlaybackCommands();
}

void CQorDlg::OnCommand(int id)
{
    // While a copy runs, nothing may change or reread the list it copies from.
    const bool touchesList = id == IDC_OPEN || id == IDC_SAVE || id == IDC_DEL ||
                             id == IDC_LOCK || id == IDC_KML;
    if (touchesList && fileCommands_.RefuseWhileBusy())
        return;
    commands_.Run(id);
}

void CQorDlg::ToggleMap()
{
    if (frame_.Modes().InFullView())
        return;
    wishes_.mapEnabled = !wishes_.mapEnabled;
    Layout();
    map_.SetEnabled(wishes_.mapEnabled);
    CAppSettings::Instance().WriteInt(SettingsKey::Ui, SettingsKey::MapEnable,
                                      wishes_.mapEnabled ? 1 : 0);
}

void CQorDlg::ToggleCurve()
{
    wishes_.gsensorEnabled = !wishes_.gsensorEnabled;
    c_.curve->setVisible(wishes_.gsensorEnabled);
    if (!frame_.Modes().InFullView())
        Layout();
    CAppSettings::Instance().WriteInt(SettingsKey::Ui, SettingsKey::GSensorEnable,
                                      wishes_.gsensorEnabled ? 1 : 0);
}

void CQorDlg::ShowAbout()
{
    CAboutDialog about(this);
    about.exec();
}

// The map page again, with the current option and settings; the current clip's route and the
// marker are drawn again once it has loaded (RedrawMapAfterLoad).
void CQorDlg::ReloadMapPage(int option)
{
    map_.Reload(option);
}

void CQorDlg::RunConfiguration()
{
    CQocConfigDlg dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    library_.SetClock(CAppSettings::Instance().ReadClockOffset());
    ReloadMapPage(dialog.MapOption());
}

void CQorDlg::OnLanguageChanged()
{
    InstallQtTranslations(CAppSettings::Instance().LanguageIndex());
    c_.groupList->RelabelColumns();
    c_.groupList->SetUnitKmh(c_.speed->UnitKmh()); // the figures' tooltips in the new language
    c_.fileList->RelabelColumns();
    RegisterToolTips();
}
