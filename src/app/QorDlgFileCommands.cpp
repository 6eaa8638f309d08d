// The commands on the listed clips (save as, delete, unlock, KML) and the configuration.
// Every modal box runs an event loop in which timers and player messages keep arriving, so the
// handlers check the state again after each one.
#include "app/QorDlg.h"

#include "app/MessageBoxes.h"
#include "map/HtmlMapDlg.h"
#include "parser/TextFormat.h"
#include "playback/PlaybackControl.h"
#include "settings/AppText.h"
#include "ui/QocConfigDlg.h"
#include "widgets/FolderDialog.h"
#include "widgets/StatusBoardStatic.h"

#include <QMessageBox>
#include <filesystem>

namespace fs = std::filesystem;

void CQorDlg::OnFileCommand(int id)
{
    switch (id) {
    case IDC_SAVE:
        SaveChecked();
        break;
    case IDC_DEL:
        DeleteChecked();
        break;
    case IDC_LOCK:
        UnlockChecked();
        break;
    case IDC_KML:
        ExportKml();
        break;
    case IDC_CONF:
        RunConfiguration();
        break;
    default:
        break;
    }
}

// The box of a command that needs listed clips; true when the list is empty.
bool CQorDlg::ReportEmptyList()
{
    if (!library_.Empty())
        return false;
    ShowPlainMessage(this, LoadAppString(136), LoadAppString(145));
    return true;
}

void CQorDlg::ReportNothingTicked()
{
    ShowPlainMessage(this, LoadAppString(135), LoadAppString(144));
}

void CQorDlg::StopAndHideVideos()
{
    if (playback_)
        playback_->StopPlayers();
    HideSurface(VideoSurface::Front);
    HideSurface(VideoSurface::Rear);
}

void CQorDlg::SaveChecked()
{
    if (ReportEmptyList())
        return;
    if (playback_)
        playback_->StopPlayers();
    CFolderDialog picker(this, QString::fromStdString(LoadAppString(130)));
    if (picker.DoModal() == CFolderDialog::Ok) {
        const std::string destination = picker.selectedPath.toStdString();
        std::error_code ec;
        if (fs::is_directory(destination, ec)) {
            // The picker's event loop may have started a clip: nothing plays during the copy.
            if (playback_)
                playback_->StopPlayers();
            const int total = CheckedClipCount();
            int failures = 0;
            if (!library_.CopyChecked(destination, &failures))
                ReportNothingTicked();
            else if (failures > 0)
                ShowPlainMessage(this, FormatC(LoadAppString(200).c_str(), failures, total),
                                 LoadAppString(131));
            c_.board->hide();
        } else {
            QMessageBox box(QMessageBox::Warning, QString::fromStdString(LoadAppString(131)),
                            QString::fromStdString(LoadAppString(132)), QMessageBox::Ok, this);
            box.setTextFormat(Qt::PlainText);
            box.exec();
        }
    }
    HideSurface(VideoSurface::Front);
    HideSurface(VideoSurface::Rear);
}

// The clips of the ticked groups, as the copy will count them.
int CQorDlg::CheckedClipCount()
{
    library_.MarkCheckedGroups();
    int total = 0;
    for (const ClipGroup& group : library_.Groups())
        total += group.isChecked ? group.clipCount : 0;
    return total;
}

void CQorDlg::DeleteChecked()
{
    if (ReportEmptyList())
        return;
    StopAndHideVideos();
    if (!AskPlainQuestion(this, LoadAppString(129), LoadAppString(128)))
        return;
    // A delayed start may have begun during the question: stop again before any file goes.
    StopAndHideVideos();
    int failures = 0;
    if (!library_.DeleteChecked(&failures))
        ReportNothingTicked();
}

void CQorDlg::UnlockChecked()
{
    if (ReportEmptyList() || !playback_)
        return;
    int failures = 0;
    if (!playback_->UnlockChecked(&failures))
        ReportNothingTicked();
}

void CQorDlg::ExportKml()
{
    if (ReportEmptyList())
        return;
    std::string folder;
    std::string path;
    const bool written = CClipLibrary::KmlFolder(folder) && library_.ExportKml(folder, path);
    if (path.empty())
        path = folder;
    ShowPlainMessage(this, SubstituteText(LoadAppString(written ? 125 : 126), path),
                     LoadAppString(127));
}

void CQorDlg::RunConfiguration()
{
    CQocConfigDlg dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    mapOption = dialog.MapOption();
    ReloadMapPage();
}
