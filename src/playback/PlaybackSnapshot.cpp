/*
 * Writes the pictures of both players to files, and carries out an unlock so that remembered paths
 * keep up with renamed files. A snapshot only requests its files; LookForSnapshotFiles then looks
 * for them, once at once and after that by timer, until FinishSnapshot reports the result in one
 * box. An unlock run here and one run on another thread both end in TakeUnlock.
 */
#include "playback/PlaybackControl.h"

#include "library/ClipLibrary.h"
#include "playback/SnapshotNames.h"
#include "settings/AppText.h"

#include <vector>

namespace {

// How long libVLC is given to write a snapshot's files, in looks of the snapshot timer.
constexpr int kSnapshotLookMs = 100;
constexpr int kSnapshotLooks = 50;

std::string Lines(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names)
        text += "\n" + name;
    return text;
}

} // namespace

void CPlaybackControl::Snapshot()
{
    if (ListEmpty()) {
        host_.ShowMessage(LoadAppString(136), "");
        return;
    }
    // snapshot_ holds one snapshot at a time, so one still waiting is reported now, with whatever
    // has been written.
    if (!snapshot_.Empty()) {
        host_.KillTimer(kSnapshotTimer);
        FinishSnapshot();
    }
    // Remembered for each player, so that one the user had already paused stays paused afterwards.
    const bool pauseFront = front_.player.IsLoaded() && front_.player.IsPlaying();
    const bool pauseRear = rear_.player.IsLoaded() && rear_.player.IsPlaying();
    if (pauseFront)
        front_.player.Pause();
    if (pauseRear)
        rear_.player.Pause();

    std::string chosen = SuggestedSnapshotName(library_.CurrentClipPath(), front_.player.GetTime());
    const bool requested = host_.ChooseSnapshotFile(chosen);
    if (requested) {
        const SnapshotNames names = SnapshotNamesFor(chosen);
        snapshotFallbackName_ = names.front;
        for (auto [slot, name] : {std::pair{&front_, names.front}, std::pair{&rear_, names.rear}}) {
            // A player without a picture (stopped, nothing opened) has nothing to write.
            if (!slot->player.IsLoaded())
                continue;
            if (slot->player.TakeSnapshot(snapshot_.Add(name, slot->showsPicture)) != 0)
                snapshot_.Refused();
        }
    }

    // Before the check for a cancelled dialog, so playback goes on in that case too.
    if (pauseFront)
        front_.player.Play();
    if (pauseRear)
        rear_.player.Play();
    if (!requested)
        return;
    snapshotLooks_ = 0;
    if (!LookForSnapshotFiles())
        host_.SetTimer(kSnapshotTimer, kSnapshotLookMs);
}

// True once the snapshot is reported: every file is in place, or the wait is over.
bool CPlaybackControl::LookForSnapshotFiles()
{
    const auto convert = [this](const std::string& png, const std::string& jpeg) {
        return host_.ConvertPngToJpeg(png, jpeg);
    };
    // Placing is tried before the count is checked. The first look comes straight from Snapshot,
    // so giving up at the 51st leaves 50 ticks of 100 ms, about 5 s.
    if (!snapshot_.PlaceWritten(convert) && ++snapshotLooks_ <= kSnapshotLooks)
        return false;
    // Stopped before the box opens, as ticks can still arrive while it is up.
    host_.KillTimer(kSnapshotTimer);
    FinishSnapshot();
    return true;
}

// The box names the files written; a file that should have come and did not gets string 201,
// and so does the snapshot when nothing at all was written.
void CPlaybackControl::FinishSnapshot()
{
    snapshot_.DropAsideFiles();
    // Both lists are copied out because Clear empties the snapshot before the box is shown.
    const std::vector<std::string> placed = snapshot_.Placed();
    std::vector<std::string> missing = snapshot_.Missing();
    snapshot_.Clear();
    if (placed.empty() && missing.empty())
        missing.push_back(snapshotFallbackName_);
    std::string text;
    if (!placed.empty())
        text = LoadAppString(210) + Lines(placed);
    for (const std::string& name : missing)
        text += (text.empty() ? "" : "\n\n") + SubstitutePath(LoadAppString(201), name);
    host_.ShowMessage(text, missing.empty() ? "" : LoadAppString(131));
}

// Returns 0 when there is nothing to unlock, else 1, even if single files failed.
int CPlaybackControl::UnlockChecked(FileOutcome* outcome)
{
    std::vector<ClipFileTask> tasks;
    if (!library_.PlanFileTasks(ClipFileAction::Unlock, tasks))
        return 0;
    CClipFileJob job(ClipFileAction::Unlock, std::move(tasks));
    job.Run({});
    TakeUnlock(job, outcome);
    return 1;
}

void CPlaybackControl::TakeUnlock(const CClipFileJob& job, FileOutcome* outcome)
{
    library_.TakeFileJob(job, outcome);
    // Results and tasks share their index; files not renamed keep their paths.
    for (size_t i = 0; i < job.Results().size(); ++i) {
        const ClipFileTask& task = job.Tasks()[i];
        if (job.Results()[i].renamed)
            FollowRename(task.path, task.unlockedPath);
    }
}

void CPlaybackControl::FollowRename(const std::string& from, const std::string& to)
{
    if (startPath_ == from)
        startPath_ = to;
    if (lastFrontPath_ == from)
        lastFrontPath_ = to;
    // Both slots are checked, and reopen is set because the player itself still has the old name
    // open.
    for (PlayerSlot* slot : {&front_, &rear_}) {
        if (slot->mediaPath == from) {
            slot->mediaPath = to;
            slot->reopen = true;
        }
    }
}
