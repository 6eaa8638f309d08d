#pragma once

#include <functional>
#include <memory>
#include <string>

class CClipLibrary;
class CPlaybackControl;
class FileOutcome;
class ILibraryOwner;
class QWidget;

// The commands on the ticked clips of the library: save as, delete, unlock and the KML export,
// with their boxes. Every modal box runs an event loop in which timers and player messages keep
// arriving, so the commands stop playback again after each one before they touch a file.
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

    QWidget& boxParent_;
    CClipLibrary& library_;
    const std::unique_ptr<CPlaybackControl>& playback_;
    ILibraryOwner& owner_;
    std::function<void()> hideVideos_;
};
