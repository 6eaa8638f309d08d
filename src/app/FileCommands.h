#pragma once

#include "app/LongWork.h"
#include "library/ClipFileJob.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CClipCopyJob;
class CClipLibrary;
class CPlaybackControl;
class FileOutcome;
class QWidget;

// The commands on the ticked clips of the library: save as, delete, unlock and the KML export,
// with their boxes. Every modal box runs an event loop in which timers and player messages keep
// arriving, so the commands stop playback again after each one before they touch a file.
// Copy, delete and unlock run on the window's background thread (CLongWork) while the window
// repaints; the questions are asked before, the lists follow after, on this thread.
class CFileCommands {
public:
    // playback: the window's playback logic, gone once the players are released.
    // work: the window's background work. hideVideos: hides both video surfaces.
    CFileCommands(QWidget& boxParent, CClipLibrary& library,
                  const std::unique_ptr<CPlaybackControl>& playback, CLongWork& work,
                  std::function<void()> hideVideos);

    void SaveChecked();
    void DeleteChecked();
    void UnlockChecked();
    void ExportKml();

private:
    // The box of a command that needs listed clips; true when the list is empty.
    bool ReportEmptyList();
    void ReportNothingTicked();
    // The box of failed files, when any: "N of M files could not be …" (the text stringId) and
    // the system's words for the first failure.
    void ReportFailures(int stringId, const FileOutcome& outcome);
    void StopPlayers();
    void StopAndHideVideos();
    void CopyInto(const std::string& destination);
    void FinishCopy(const CClipCopyJob& job, const std::string& destination);
    void RunFileJob(ClipFileAction action, std::vector<ClipFileTask> tasks);
    void FinishFileJob(const CClipFileJob& job);
    // A command's success: the singular text for one file, else the plural one with "%d" (and
    // "%s", when given, for the folder).
    void ReportDone(int files, int singularId, int pluralId, const std::string& folder,
                    int captionId);

    QWidget& boxParent_;
    CClipLibrary& library_;
    const std::unique_ptr<CPlaybackControl>& playback_;
    CLongWork& work_;
    std::function<void()> hideVideos_;
};
