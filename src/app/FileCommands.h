#pragma once

#include "app/BackgroundWork.h"

#include <functional>
#include <memory>
#include <string>

class CClipCopyJob;
class CClipLibrary;
class CPlaybackControl;
struct CopyProgress;
class FileOutcome;
class ILibraryOwner;
class QWidget;

// The commands on the ticked clips of the library: save as, delete, unlock and the KML export,
// with their boxes. Every modal box runs an event loop in which timers and player messages keep
// arriving, so the commands stop playback again after each one before they touch a file.
// The copy runs on a thread of its own (see Busy) while the window repaints and plays on.
class CFileCommands {
public:
    // playback: the window's playback logic, gone once the players are released.
    // owner: shows the copy's progress. hideVideos: hides both video surfaces.
    CFileCommands(QWidget& boxParent, CClipLibrary& library,
                  const std::unique_ptr<CPlaybackControl>& playback, ILibraryOwner& owner,
                  std::function<void()> hideVideos);

    void SaveChecked();
    void DeleteChecked();
    void UnlockChecked();
    void ExportKml();

    // True while a copy runs. Opening a source, the list activations and these commands are
    // refused meanwhile (they would change or read the list the copy works from): the caller
    // asks RefuseWhileBusy, which says on the status board what runs.
    bool Busy() const { return work_.Running(); }
    bool RefuseWhileBusy();
    // Escape while the board shows: the copy stops after removing the file it was writing.
    bool CancelWork() { return work_.Cancel(); }
    // The window closes: a running copy is cancelled and waited for, and reports nothing.
    void AbandonWork() { work_.Abandon(); }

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
    void ShowCopyProgress(const CopyProgress& progress);
    void FinishCopy(const CClipCopyJob& job, const std::string& destination);
    // A command's success: the singular text for one file, else the plural one with "%d" (and
    // "%s", when given, for the folder).
    void ReportDone(int files, int singularId, int pluralId, const std::string& folder,
                    int captionId);

    QWidget& boxParent_;
    CClipLibrary& library_;
    const std::unique_ptr<CPlaybackControl>& playback_;
    ILibraryOwner& owner_;
    std::function<void()> hideVideos_;
    CBackgroundWork work_;
    // The last percentage shown, and whether a command was refused during this copy.
    int copyPercent_ = 0;
    bool refusedDuringCopy_ = false;
};
