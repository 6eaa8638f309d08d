#pragma once

#include "library/MountTable.h"

#include <QDialog>
#include <QString>
#include <functional>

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
inline constexpr char Ok[] = "ok";
inline constexpr char Cancel[] = "cancel";
} // namespace MediaOpenControl

// The modal media source dialog: a mounted drive, a clip file or a folder, in the viewer's dark
// palette. It only gathers the choice; the caller loads it after exec() returned
// QDialog::Accepted.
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

    void accept() override;

private:
    void BuildControls(const DriveList& drives);
    void SetTexts();
    void MakeRoomForSourceNames();
    void SelectSource(MediaSource source);
    void BrowseFile();
    void BrowseFolder();

    QButtonGroup* sources_ = nullptr;
    QComboBox* drives_ = nullptr;
    QLineEdit* fileEdit_ = nullptr;
    QLineEdit* folderEdit_ = nullptr;

    MediaSource source_ = MediaSource::Disk;
    QString drive_;
    QString file_;
    QString folder_;
};
