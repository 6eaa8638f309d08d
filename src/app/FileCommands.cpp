#include "app/FileCommands.h"

#include "app/MessageBoxes.h"
#include "library/ClipCopyJob.h"
#include "library/ClipLibrary.h"
#include "parser/TextFormat.h"
#include "playback/PlaybackControl.h"
#include "settings/AppText.h"
#include "widgets/FolderDialog.h"

#include <QMessageBox>
#include <filesystem>
#include <memory>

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
    // The picker's event loop may have started a clip: nothing plays while the files are chosen.
    StopPlayers();
    std::vector<CopyItem> items;
    int kept = 0;
    if (!library_.PlanCopy(destination, items, kept)) {
        ReportNothingTicked();
        return;
    }
    // The overwrite questions have been answered; the bytes move on a thread of their own.
    auto job = std::make_shared<CClipCopyJob>(std::move(items), kept);
    refusedDuringCopy_ = false;
    ShowCopyProgress({0, job->Files(), 0});
    work_.Start(
        [this, job] {
            job->Run([this](const CopyProgress& progress) {
                work_.Post([this, progress] { ShowCopyProgress(progress); });
            });
        },
        [job] { job->Cancel(); }, [this, job, destination] { FinishCopy(*job, destination); });
}

void CFileCommands::ShowCopyProgress(const CopyProgress& progress)
{
    copyPercent_ = progress.percent;
    const std::string text =
        refusedDuringCopy_
            ? FormatC(LoadAppString(251).c_str(), progress.percent)
            : FormatC(LoadAppString(250).c_str(), progress.filesDone, progress.files,
                      progress.percent);
    owner_.StatusBoard()->ShowProgress(progress.percent, text);
}

bool CFileCommands::RefuseWhileBusy()
{
    if (!Busy())
        return false;
    refusedDuringCopy_ = true;
    owner_.StatusBoard()->ShowProgress(copyPercent_,
                                       FormatC(LoadAppString(251).c_str(), copyPercent_));
    return true;
}

void CFileCommands::FinishCopy(const CClipCopyJob& job, const std::string& destination)
{
    owner_.StatusBoard()->Hide();
    if (job.Cancelled())
        ShowPlainMessage(&boxParent_,
                         FormatC(LoadAppString(252).c_str(), job.Copied(), job.Files()),
                         LoadAppString(181));
    else if (job.Outcome().Failed() > 0)
        ReportFailures(200, job.Outcome());
    else
        ReportDone(job.Copied(), 254, 253, destination, 181);
}

void CFileCommands::ReportDone(int files, int singularId, int pluralId, const std::string& folder,
                               int captionId)
{
    const std::string pattern = LoadAppString(files == 1 ? singularId : pluralId);
    ShowPlainMessage(&boxParent_, SubstitutePath(SubstituteCount(pattern, files), folder),
                     LoadAppString(captionId));
}

void CFileCommands::DeleteChecked()
{
    if (ReportEmptyList())
        return;
    StopAndHideVideos();
    int files = 0;
    uint64_t bytes = 0;
    if (!library_.CheckedFiles(files, bytes)) {
        ReportNothingTicked();
        return;
    }
    const std::string size = FormatC("%.1f", static_cast<double>(bytes) / (1024.0 * 1024.0));
    const std::string question =
        SubstituteText(SubstituteCount(LoadAppString(259), files), size);
    if (!AskPlainQuestion(&boxParent_, question, LoadAppString(128)))
        return;
    // A delayed start may have begun during the question: stop again before any file goes.
    StopAndHideVideos();
    FileOutcome outcome;
    if (!library_.DeleteChecked(&outcome))
        ReportNothingTicked();
    else if (outcome.Failed() > 0)
        ReportFailures(202, outcome);
    else
        ReportDone(outcome.Files(), 258, 257, {}, 182);
}

void CFileCommands::UnlockChecked()
{
    if (ReportEmptyList() || !playback_)
        return;
    FileOutcome outcome;
    if (!playback_->UnlockChecked(&outcome))
        ReportNothingTicked();
    else if (outcome.Failed() > 0)
        ReportFailures(203, outcome);
    else
        ReportDone(outcome.Files(), 256, 255, {}, 194);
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
