#include "playback/PlaybackControl.h"

#include "library/ClipLibrary.h"
#include "playback/SnapshotNames.h"
#include "settings/AppText.h"

#include <filesystem>
#include <vector>

namespace {

// String 201 with the file name put in for its "%s" (never used as a format).
std::string SnapshotFailedText(const std::string& path)
{
    std::string text = LoadAppString(201);
    const size_t at = text.find("%s");
    if (at != std::string::npos)
        text.replace(at, 2, path);
    return text;
}

} // namespace

void CPlaybackControl::Snapshot()
{
    if (ListEmpty()) {
        host_.ShowMessage(LoadAppString(136), LoadAppString(145));
        return;
    }
    const bool pauseFront = front_.player.IsLoaded() && front_.player.IsPlaying();
    const bool pauseRear = rear_.player.IsLoaded() && rear_.player.IsPlaying();
    if (pauseFront)
        front_.player.Pause();
    if (pauseRear)
        rear_.player.Pause();

    std::string chosen;
    if (host_.ChooseSnapshotFile(chosen)) {
        host_.ShowMessage(chosen, "");
        const SnapshotNames names = SnapshotNamesFor(chosen);
        for (auto [slot, name] : {std::pair{&front_, names.front}, std::pair{&rear_, names.rear}}) {
            if (!slot->player.IsLoaded())
                continue;
            // A player without a picture (stopped, nothing opened) has nothing to write.
            if (!TakeSnapshot(*slot, name) && slot->showsPicture)
                host_.ShowMessage(SnapshotFailedText(name), LoadAppString(131));
        }
    }

    if (pauseFront)
        front_.player.Play();
    if (pauseRear)
        rear_.player.Play();
}

bool CPlaybackControl::TakeSnapshot(PlayerSlot& slot, const std::string& path)
{
    if (!IsJpegName(path))
        return slot.player.TakeSnapshot(path) == 0;
    // libVLC writes PNG data whatever the name says: write it aside and convert.
    const std::string png = path + ".velmor-snapshot.png";
    const bool written = slot.player.TakeSnapshot(png) == 0 && host_.ConvertPngToJpeg(png, path);
    std::error_code ignored;
    std::filesystem::remove(png, ignored);
    return written;
}

int CPlaybackControl::UnlockChecked(FileOutcome* outcome)
{
    std::vector<std::string> before;
    for (int i = 0; i < static_cast<int>(library_.Clips().size()); ++i)
        before.push_back(library_.ClipPath(i));
    const int result = library_.UnlockChecked(outcome);
    // An unlock renames files in place and keeps the order of the list.
    if (library_.Clips().size() == before.size()) {
        for (int i = 0; i < static_cast<int>(before.size()); ++i) {
            const std::string after = library_.ClipPath(i);
            if (after != before[static_cast<size_t>(i)])
                FollowRename(before[static_cast<size_t>(i)], after);
        }
    }
    return result;
}

void CPlaybackControl::FollowRename(const std::string& from, const std::string& to)
{
    if (startPath_ == from)
        startPath_ = to;
    if (lastFrontPath_ == from)
        lastFrontPath_ = to;
    for (PlayerSlot* slot : {&front_, &rear_}) {
        if (slot->mediaPath == from) {
            slot->mediaPath = to;
            slot->reopen = true;
        }
    }
}
