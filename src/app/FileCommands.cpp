#include "app/FileCommands.h"

#include "app/MessageBoxes.h"
#include "library/ClipLibrary.h"
#include "parser/TextFormat.h"
#include "playback/PlaybackControl.h"
#include "settings/AppText.h"
#include "widgets/FolderDialog.h"

#include <QMessageBox>
#include <filesystem>

namespace fs = std::filesystem;

CFileCommands::CFileCommands(QWidget& boxParent, CClipLibrary& library,
                             const std::unique_ptr<CPlaybackControl>& playback,
                             ILibraryOwner& owner, std::function<void()> hideVideos)
    : boxParent_(boxParent), library_(library), playback_(playback), owner_(owner),
      hideVideos_(std::move(hideVideos))
{
}

bool CFileCommands::ReportEmptyList()
{
    if (!library_.Empty())
        return false;
    ShowPlainMessage(&boxParent_, LoadAppString(136), kProductName);
    return true;
}

void CFileCommands::ReportNothingTicked()
{
    ShowPlainMessage(&boxParent_, LoadAppString(135), LoadAppString(144));
}

void CFileCommands::ReportFailures(int stringId, const FileOutcome& outcome)
{
    if (outcome.Failed() == 0)
        return;
    ShowPlainMessage(&boxParent_,
                     FormatC(LoadAppString(stringId).c_str(), outcome.Failed(), outcome.Files()) +
                         "\n" + outcome.FirstReason(),
                     LoadAppString(131));
}

void CFileCommands::StopPlayers()
{
    if (playback_)
        playback_->StopPlayers();
}

void CFileCommands::StopAndHideVideos()
{
    StopPlayers();
    hideVideos_();
}

void CFileCommands::SaveChecked()
{
    if (ReportEmptyList())
        return;
    StopPlayers();
    CFolderDialog picker(&boxParent_, QString::fromStdString(LoadAppString(130)));
    if (picker.DoModal() == CFolderDialog::Ok)
        CopyInto(picker.selectedPath.toStdString());
    hideVideos_();
}

void CFileCommands::CopyInto(const std::string& destination)
{
    std::error_code ec;
    if (!fs::is_directory(destination, ec)) {
        QMessageBox box(QMessageBox::Warning, QString::fromStdString(LoadAppString(131)),
                        QString::fromStdString(LoadAppString(132)), QMessageBox::Ok, &boxParent_);
        box.setTextFormat(Qt::PlainText);
        box.exec();
        return;
    }
    // The picker's event loop may have started a clip: nothing plays during the copy.
    StopPlayers();
    FileOutcome outcome;
    if (!library_.CopyChecked(destination, &outcome))
        ReportNothingTicked();
    else
        ReportFailures(200, outcome);
    owner_.StatusBoard()->Hide();
}

void CFileCommands::DeleteChecked()
{
    if (ReportEmptyList())
        return;
    StopAndHideVideos();
    if (!AskPlainQuestion(&boxParent_, LoadAppString(129), LoadAppString(128)))
        return;
    // A delayed start may have begun during the question: stop again before any file goes.
    StopAndHideVideos();
    FileOutcome outcome;
    if (!library_.DeleteChecked(&outcome))
        ReportNothingTicked();
    else
        ReportFailures(202, outcome);
}

void CFileCommands::UnlockChecked()
{
    if (ReportEmptyList() || !playback_)
        return;
    FileOutcome outcome;
    if (!playback_->UnlockChecked(&outcome))
        ReportNothingTicked();
    else
        ReportFailures(203, outcome);
}

void CFileCommands::ExportKml()
{
    if (ReportEmptyList())
        return;
    std::string folder;
    std::string path;
    const bool written = CClipLibrary::KmlFolder(folder) && library_.ExportKml(folder, path);
    if (path.empty())
        path = folder;
    ShowPlainMessage(&boxParent_, SubstitutePath(LoadAppString(written ? 125 : 126), path),
                     LoadAppString(127));
}
