/*
 * Carries out the commands on the ticked clips: check the list, stop the players, ask the user,
 * plan the files, then hand a job to the background work. The job is shared by the worker, the
 * cancel call and the closing step, which runs on the window's thread and shows the result. A plan
 * that yields nothing ends in the nothing-ticked box. The KML export is the exception: it runs at
 * once on the calling thread.
 */
#include "app/FileCommands.h"

#include "app/MessageBoxes.h"
#include "library/ClipCopyJob.h"
#include "library/ClipLibrary.h"
#include "parser/TextFormat.h"
#include "playback/PlaybackControl.h"
#include "settings/AppText.h"
#include "widgets/FolderDialog.h"

#include <QMessageBox>
#include <algorithm>
#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

CFileCommands::CFileCommands(QWidget& boxParent, CClipLibrary& library,
                             const std::unique_ptr<CPlaybackControl>& playback, CLongWork& work,
                             std::function<void()> hideVideos)
    : boxParent_(boxParent), library_(library), playback_(playback), work_(work),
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

// The count of failures fills the text first and the count of files second, so 2 failures among 5
// files are passed as 2, 5.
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
    // playback_ refers to the window's own pointer, so it reads as null here once the players are
    // released.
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
    // Reached after a cancelled picker too, and after a copy was started, while its bytes may
    // still be moving.
    hideVideos_();
}

void CFileCommands::CopyInto(const std::string& destination)
{
    // With an error code the test gives false instead of throwing, so a path that cannot be
    // examined gets the same box as a missing folder.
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
    // The overwrite questions have been answered; the bytes move on the background thread.
    auto job = std::make_shared<CClipCopyJob>(std::move(items), kept);
    // The three callables share the job, which therefore lives until the last of them is dropped.
    // The progress is captured by value because the posted step runs after the worker has moved
    // on.
    const bool started = work_.Start(
        WorkKind::Copy,
        [this, job] {
            job->Run([this](const CopyProgress& progress) {
                work_.Post([this, progress] {
                    work_.ShowProgress(progress.filesDone, progress.files, progress.percent);
                });
            });
        },
        [job] { job->Cancel(); }, [this, job, destination] { FinishCopy(*job, destination); });
    // The end arrives as a queued call, so even a copy that is over at once shows its zero first.
    if (started)
        work_.ShowProgress(0, job->Files(), 0);
}

// Cancelling is tested first: a cancelled copy that also had failures reports only how many files
// were copied.
void CFileCommands::FinishCopy(const CClipCopyJob& job, const std::string& destination)
{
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
    // Only exactly 1 takes the singular text; 0 takes the plural. The folder goes in after the
    // count, so a count mark in its name is left as it is.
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
    // The size is given in units of 1024 * 1024 bytes: 1572864 bytes become "1.5".
    const std::string size = FormatC("%.1f", static_cast<double>(bytes) / (1024.0 * 1024.0));
    const std::string question =
        SubstituteText(SubstituteCount(LoadAppString(259), files), size);
    if (!AskPlainQuestion(&boxParent_, question, LoadAppString(128)))
        return;
    // A delayed start may have begun during the question: stop again before any file goes.
    StopAndHideVideos();
    // The tasks are planned after the answer, from the list as it stands then, and not from the
    // figures quoted in the question.
    std::vector<ClipFileTask> tasks;
    if (library_.PlanFileTasks(ClipFileAction::Delete, tasks))
        RunFileJob(ClipFileAction::Delete, std::move(tasks));
    else
        ReportNothingTicked();
}

// Playback of the current clip goes on during an unlock.
void CFileCommands::UnlockChecked()
{
    // Without playback an unlock ends here with no box, unless the list is empty, which is
    // reported first.
    if (ReportEmptyList() || !playback_)
        return;
    std::vector<ClipFileTask> tasks;
    if (library_.PlanFileTasks(ClipFileAction::Unlock, tasks))
        RunFileJob(ClipFileAction::Unlock, std::move(tasks));
    else
        ReportNothingTicked();
}

void CFileCommands::RunFileJob(ClipFileAction action, std::vector<ClipFileTask> tasks)
{
    auto job = std::make_shared<CClipFileJob>(action, std::move(tasks));
    const int files = static_cast<int>(job->Tasks().size());
    const bool started = work_.Start(
        action == ClipFileAction::Delete ? WorkKind::Delete : WorkKind::Unlock,
        [this, job] {
            job->Run([this](int done, int total) {
                // The last count is posted whatever the time since the previous one, so the board
                // can reach the total. Other counts pass only when ProgressDue allows.
                if (done == total || work_.ProgressDue())
                    work_.Post([this, done, total] {
                        // Whole percent, rounded down: 3 of 8 gives 37. The lower bound of 1
                        // avoids a division by zero when the total is 0.
                        work_.ShowProgress(done, total, done * 100 / std::max(total, 1));
                    });
            });
        },
        [job] { job->Cancel(); }, [this, job] { FinishFileJob(*job); });
    if (started)
        work_.ShowProgress(0, files, 0);
}

// The lists follow the files; the messages are those of a delete or unlock done at once.
void CFileCommands::FinishFileJob(const CClipFileJob& job)
{
    FileOutcome outcome;
    const bool unlock = job.Action() == ClipFileAction::Unlock;
    // An unlock goes through playback while that exists; a delete, or an unlock without playback,
    // goes straight to the library. Either way outcome is filled before it is read below.
    if (unlock && playback_)
        playback_->TakeUnlock(job, &outcome);
    else
        library_.TakeFileJob(job, &outcome);
    if (outcome.Failed() > 0)
        ReportFailures(unlock ? 203 : 202, outcome);
    else if (unlock)
        ReportDone(outcome.Files(), 256, 255, {}, 194);
    else
        ReportDone(outcome.Files(), 258, 257, {}, 182);
}

void CFileCommands::ExportKml()
{
    if (ReportEmptyList())
        return;
    std::string folder;
    std::string path;
    // The export runs only if a folder was found. When no file path came back, the message names
    // the folder instead.
    const bool written = CClipLibrary::KmlFolder(folder) && library_.ExportKml(folder, path);
    if (path.empty())
        path = folder;
    ShowPlainMessage(&boxParent_, SubstitutePath(LoadAppString(written ? 125 : 126), path),
                     LoadAppString(127));
}
