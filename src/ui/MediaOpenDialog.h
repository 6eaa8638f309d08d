#pragma once

#include "library/MountTable.h"
#include "playback/PlaybackHost.h"

#include <QDialog>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class QButtonGroup;
class QComboBox;
class QLineEdit;

// Where the clips come from, as the dialog numbers its radio buttons.
enum class MediaSource : int { Disk = 0, File = 1, Folder = 2 };

// Object names of the dialog's controls, for tests that drive it.
namespace MediaOpenControl {
inline constexpr char DiskRadio[] = "diskRadio";
inline constexpr char FileRadio[] = "fileRadio";
inline constexpr char FolderRadio[] = "folderRadio";
inline constexpr char Drives[] = "driveList";
inline constexpr char FileEdit[] = "fileEdit";
inline constexpr char FileBrowse[] = "fileBrowse";
inline constexpr char FolderEdit[] = "folderEdit";
inline constexpr char FolderBrowse[] = "folderBrowse";
inline constexpr char RecentLabel[] = "recentLabel";
inline constexpr char Recent[] = "recentList";
inline constexpr char Ok[] = "ok";
inline constexpr char Cancel[] = "cancel";
} // namespace MediaOpenControl

// The modal media source dialog: a mounted drive, a clip file or a folder, or one of the recent
// sources, in the viewer's dark palette. It only gathers the choice; the caller loads it after
// exec() returned QDialog::Accepted. Picking a recent source accepts the dialog at once; one that
// no longer exists is listed greyed, and the caller tells the user and takes it off the list.
class CMediaOpenDialog : public QDialog {
    Q_OBJECT

public:
    // The drives of this machine (or of the source a test installed).
    explicit CMediaOpenDialog(QWidget* owner = nullptr);
    CMediaOpenDialog(DriveList drives, QWidget* owner);

    // Replaces the machine's mount table as the drive list of dialogs made from now on; an
    // empty function restores it. For tests of the windows that open the dialog.
    static void SetDriveListSource(std::function<DriveList()> source);

    // Shows the source open now: a folder in the folder edit; a file in the file edit and its
    // folder in the folder edit.
    void ShowSource(MediaSource source, const QString& path);

    // Results, meaningful after the dialog was accepted.
    MediaSource Source() const { return source_; }
    QString Drive() const { return drive_; }    // mount point of the chosen drive, or empty
    QString File() const { return file_; }      // the file chosen with the file browser
    QString Folder() const { return folder_; }  // the folder edit's text at OK
    // The drive, the file or the folder, whichever the source names.
    QString SourcePath() const;
    // The recent source picked, when the dialog was closed by picking one.
    const std::optional<MediaSourceChoice>& Recent() const { return recent_; }

    void accept() override;

private:
    void BuildControls(const DriveList& drives);
    void BuildRecentList();
    void PickRecent(int index);
    void SetTexts();
    void MakeRoomForSourceNames();
    void SelectSource(MediaSource source);
    void BrowseFile();
    void BrowseFolder();

    QButtonGroup* sources_ = nullptr;
    QComboBox* drives_ = nullptr;
    QLineEdit* fileEdit_ = nullptr;
    QLineEdit* folderEdit_ = nullptr;
    QComboBox* recentList_ = nullptr;
    std::vector<MediaSourceChoice> recentSources_;
    std::optional<MediaSourceChoice> recent_;

    MediaSource source_ = MediaSource::Disk;
    QString drive_;
    QString file_;
    QString folder_;
};
