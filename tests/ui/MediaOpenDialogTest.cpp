/*
 * Drives CMediaOpenDialog through its disk, file, folder and recent choices and checks what it
 * reports and what reaches the settings. The fixture installs a drive source built from a fixed
 * mount table, so a dialog made without a list sees the same volumes on any machine. Modal tests
 * queue a step, enter exec(), and read the results from the dialog object once exec() returns. A
 * step that opens a chooser must queue the chooser's answer before the click, because the click
 * does not return until the chooser closes.
 */
#include "ui/MediaOpenDialog.h"

#include "playback/RecentSources.h"
#include "ui/DialogTestSupport.h"
#include "support/SettingsFolder.h"
#include "window/DialogUnits.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {

using namespace MediaOpenControl;

// A machine with a FAT card (labelled, its mount point holding an escaped blank), an exFAT card
// through FUSE mounted before it, a snap, a network share, a tmpfs, the root and /boot.
const char kMountInfo[] =
    "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
    "24 22 8:2 / /boot rw,relatime shared:30 - ext4 /dev/sda2 rw\n"
    "27 22 0:25 / /run rw,nosuid shared:5 - tmpfs tmpfs rw\n"
    "30 22 7:0 / /snap/core22/1033 ro,nodev shared:40 - squashfs /dev/loop0 ro\n"
    "33 22 0:45 / /mnt/share rw,relatime shared:50 - nfs4 nas:/export/video rw\n"
    "35 22 0:47 / /mnt/scratch rw shared:52 - tmpfs tmpfs rw\n"
    "36 22 8:5 / /data rw,relatime shared:34 - ext4 /dev/sda5 rw\n"
    "60 22 0:55 / /media/u/3031-6263 rw,nosuid,nodev shared:61 - fuseblk /dev/sdc1 rw\n"
    "61 22 8:17 / /media/u/NO\\040NAME rw,nosuid,nodev shared:60 - vfat /dev/sdb1 rw\n";

// Builds the drive list from kMountInfo, with the two lookups answering what would otherwise need
// real devices. Only /dev/sdb1 has a label, so its entry reads "/media/u/NO NAME    [NO NAME]"
// while the others show the mount point alone.
DriveList FakeMachineDrives()
{
    VolumeLookup lookup;
    lookup.label = [](const MountEntry& mount) {
        return mount.source == "/dev/sdb1" ? std::string("NO NAME") : std::string();
    };
    // Only /data counts as fixed. The root and /boot pass as removable here and are still expected
    // to be absent from the list, so their exclusion does not depend on this answer.
    lookup.removable = [](const MountEntry& mount) { return mount.source != "/dev/sda5"; };
    return MakeDriveList(kMountInfo, lookup);
}

class MediaDialog : public SettingsFolder {
protected:
    void SetUp() override
    {
        SettingsFolder::SetUp();
        CMediaOpenDialog::SetDriveListSource(FakeMachineDrives);
        // Creates both folder levels first, because opening the stream below does not create
        // missing folders.
        QDir(QString::fromStdString(folder_.path().string())).mkpath("clips/2024");
        std::ofstream(Path("clips/2024/FILE0001.AVI")) << "x";
    }
    void TearDown() override
    {
        // The source is set on the class, not on one dialog, so it would stay in force after this
        // fixture is gone. The empty function takes the fake out again.
        CMediaOpenDialog::SetDriveListSource({});
        SettingsFolder::TearDown();
    }

    QString InFolder(const std::string& name) const { return QString::fromStdString(Path(name).string()); }
    std::string StoredFolder() const { return CAppSettings::Instance().ReadString("UI", "Folder"); }
};

// Answers the folder chooser with `folder`, as a user typing it and pressing Return.
void ChooseFolderWhenAsked(const QString& folder)
{
    // The folder is captured by value because the step runs later from the event loop, when this
    // function has already returned.
    WhenModal<QFileDialog>([folder](QFileDialog& chooser) {
        EXPECT_EQ(chooser.windowTitle(), "Select a folder");
        // The edit is looked up by the object name Qt gives it in its own widget-based file
        // dialog; a native chooser has no such child.
        chooser.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(folder);
        // accept() is protected in QFileDialog but public in QDialog. The call is virtual, so the
        // file dialog's own handling still runs.
        static_cast<QDialog&>(chooser).accept();
    });
}

} // namespace

TEST_F(MediaDialog, ShowsTheMountedVolumesWithTheNewestCardPreselectedAndFileChecked)
{
    CMediaOpenDialog dialog;
    auto* drives = Control<QComboBox>(dialog, Drives);
    QStringList texts;
    for (int i = 0; i < drives->count(); ++i)
        texts << drives->itemText(i);
    // The \040 in the mount table has become a blank, and the card mounted last stands last, at
    // index 2, which is also the preselected entry.
    EXPECT_EQ(texts, (QStringList{"/data", "/media/u/3031-6263", "/media/u/NO NAME    [NO NAME]"}));
    EXPECT_EQ(drives->currentIndex(), 2);
    EXPECT_TRUE(Control<QRadioButton>(dialog, FileRadio)->isChecked());
    EXPECT_FALSE(Control<QRadioButton>(dialog, DiskRadio)->isChecked());
    EXPECT_EQ(dialog.windowTitle(), "Select a media");
    EXPECT_TRUE(Control<QLineEdit>(dialog, FileEdit)->isReadOnly());
    EXPECT_TRUE(Control<QLineEdit>(dialog, FolderEdit)->isReadOnly());
}

TEST_F(MediaDialog, OkWithDiskGivesTheMountPointOfTheChosenEntry)
{
    CMediaOpenDialog dialog;
    const int result = RunModal<CMediaOpenDialog>(dialog, [](CMediaOpenDialog& open) {
        // The dialog opens with the file choice checked, so the disk has to be chosen explicitly.
        Click(open, DiskRadio);
        Control<QComboBox>(open, Drives)->setCurrentIndex(2);
        Click(open, Ok);
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(dialog.Source(), MediaSource::Disk);
    // The label in brackets belongs to the list text only; the result is the bare mount point.
    EXPECT_EQ(dialog.Drive(), "/media/u/NO NAME");
    EXPECT_EQ(dialog.SourcePath(), "/media/u/NO NAME");
}

TEST_F(MediaDialog, OkAfterBrowsingGivesTheFile)
{
    const QString clip = InFolder("clips/2024/FILE0001.AVI");
    CMediaOpenDialog dialog;
    const int result = RunModal<CMediaOpenDialog>(dialog, [&](CMediaOpenDialog& open) {
        // Moves the choice away from the file, so that the check after browsing shows that
        // browsing itself switched it back.
        Click(open, DiskRadio);
        WhenModal<QFileDialog>([&](QFileDialog& browser) {
            browser.selectFile(clip);
            static_cast<QDialog&>(browser).accept();
        });
        Click(open, FileBrowse);
        EXPECT_TRUE(Control<QRadioButton>(open, FileRadio)->isChecked());
        EXPECT_EQ(Control<QLineEdit>(open, FileEdit)->text(), clip);
        Click(open, Ok);
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(dialog.Source(), MediaSource::File);
    EXPECT_EQ(dialog.File(), clip);
    EXPECT_EQ(dialog.SourcePath(), clip);
}

TEST_F(MediaDialog, OkAfterBrowsingGivesTheFolderAndStoresIt)
{
    const QString last = InFolder("clips");
    const QString chosen = InFolder("clips/2024");
    // Has to come before the dialog is built, because the folder edit is checked straight after
    // construction.
    CAppSettings::Instance().WriteLastFolder(last.toStdString());
    CMediaOpenDialog dialog;
    EXPECT_EQ(Control<QLineEdit>(dialog, FolderEdit)->text(), last);
    const int result = RunModal<CMediaOpenDialog>(dialog, [&](CMediaOpenDialog& open) {
        // Two choosers are answered in turn. This step queues the answer for the second one and
        // then rejects the first, so the queued step finds the second chooser when it runs.
        WhenModal<QFileDialog>([&](QFileDialog& chooser) {
            // Canonical paths are compared so that a symbolic link in either spelling does not
            // make the same folder look different.
            EXPECT_EQ(QDir(chooser.directory()).canonicalPath(), QDir(last).canonicalPath());
            ChooseFolderWhenAsked(chosen);
            chooser.reject(); // the first time the user changes their mind
        });
        Click(open, FolderBrowse);
        // A rejected chooser changes nothing: the file choice stays checked and the edit keeps the
        // last folder.
        EXPECT_TRUE(Control<QRadioButton>(open, FileRadio)->isChecked());
        EXPECT_EQ(Control<QLineEdit>(open, FolderEdit)->text(), last);
        Click(open, FolderBrowse);
        EXPECT_TRUE(Control<QRadioButton>(open, FolderRadio)->isChecked());
        Click(open, Ok);
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(dialog.Source(), MediaSource::Folder);
    EXPECT_EQ(dialog.Folder(), chosen);
    EXPECT_EQ(dialog.SourcePath(), chosen);
    EXPECT_EQ(StoredFolder(), chosen.toStdString());
}

TEST_F(MediaDialog, AFolderChosenBeforeCancelStaysStored)
{
    const QString chosen = InFolder("clips/2024");
    CMediaOpenDialog dialog;
    const int result = RunModal<CMediaOpenDialog>(dialog, [&](CMediaOpenDialog& open) {
        ChooseFolderWhenAsked(chosen);
        Click(open, FolderBrowse);
        // The folder was already stored when the chooser was accepted, so rejecting the dialog
        // does not take it back.
        Click(open, Cancel);
    });
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(StoredFolder(), chosen.toStdString());
}

TEST_F(MediaDialog, ADeletedLastFolderGivesAnEmptyEdit)
{
    // This path is never created, so the settings name a folder that does not exist.
    Write(Ini(), "[UI]\nFolder=" + Path("gone").string() + "\n");
    CMediaOpenDialog dialog;
    EXPECT_TRUE(Control<QLineEdit>(dialog, FolderEdit)->text().isEmpty());
    RunModal<CMediaOpenDialog>(dialog, [](CMediaOpenDialog& open) {
        Click(open, FolderRadio);
        // OK closes the dialog even without a folder, so a caller can receive the Folder source
        // with an empty path.
        Click(open, Ok);
    });
    EXPECT_EQ(dialog.Source(), MediaSource::Folder);
    EXPECT_TRUE(dialog.Folder().isEmpty());
}

TEST_F(MediaDialog, NoDrivesGiveAnEmptyDriveAndTheListSaysSo)
{
    // The list passed in is used instead of the installed source, which would have supplied three
    // entries.
    CMediaOpenDialog dialog(DriveList{}, nullptr);
    EXPECT_EQ(Control<QComboBox>(dialog, Drives)->count(), 0);
    EXPECT_EQ(Control<QComboBox>(dialog, Drives)->placeholderText(), "No memory card found.");
    CMediaOpenDialog withDrives;
    EXPECT_TRUE(Control<QComboBox>(withDrives, Drives)->placeholderText().isEmpty());
    RunModal<CMediaOpenDialog>(dialog, [](CMediaOpenDialog& open) {
        Click(open, DiskRadio);
        Click(open, Ok);
    });
    EXPECT_EQ(dialog.Source(), MediaSource::Disk);
    EXPECT_TRUE(dialog.Drive().isEmpty());
}

// The first row starts at the dialog's margin, and the buttons end at the bottom margin: no
// empty band above or below.
TEST_F(MediaDialog, TheRowsStartAtTheTopMargin)
{
    CMediaOpenDialog dialog;
    // The extremes start at the opposite ends, so the first control visited replaces both.
    int top = dialog.height();
    int bottom = 0;
    // Only direct children are measured, because the position of a nested widget is relative to
    // its own parent and not to the dialog.
    for (const QWidget* control : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        top = std::min(top, control->y());
        bottom = std::max(bottom, control->geometry().bottom());
    }
    const int margin = DluRectToPixels(0, 0, 0, 7).Height();
    EXPECT_LE(top, margin + 1);
    // QRect::bottom() is the last row inside the control, one less than y plus height. In a dialog
    // 300 high, a button at y 260 with height 29 has bottom 288, so the difference is 12 for a gap
    // of 11. That is why the limit is one larger than at the top, leaving one pixel of tolerance
    // at both ends.
    EXPECT_LE(dialog.height() - bottom, margin + 2);
}

// The source open now, however it was opened: a folder fills the folder edit; a file fills the
// file edit, is what OK gives, and its folder fills the folder edit.
TEST_F(MediaDialog, ShowsTheSourceOpenNow)
{
    const QString folder = InFolder("clips/2024");
    const QString clip = InFolder("clips/2024/FILE0001.AVI");
    // The stored folder differs from the one shown below, so the checks prove that ShowSource
    // replaces it in the edit.
    CAppSettings::Instance().WriteLastFolder(InFolder("clips").toStdString());
    {
        CMediaOpenDialog dialog;
        dialog.ShowSource(MediaSource::Folder, folder);
        EXPECT_EQ(Control<QLineEdit>(dialog, FolderEdit)->text(), folder);
        EXPECT_TRUE(Control<QLineEdit>(dialog, FileEdit)->text().isEmpty());
    }
    // A fresh dialog is used, so nothing from the folder case can carry over into the file case.
    CMediaOpenDialog dialog;
    dialog.ShowSource(MediaSource::File, clip);
    EXPECT_EQ(Control<QLineEdit>(dialog, FileEdit)->text(), clip);
    EXPECT_EQ(Control<QLineEdit>(dialog, FolderEdit)->text(), folder);
    RunModal<CMediaOpenDialog>(dialog, [](CMediaOpenDialog& open) { Click(open, Ok); });
    EXPECT_EQ(dialog.Source(), MediaSource::File);
    EXPECT_EQ(dialog.SourcePath(), clip);
}

namespace {

// The recent sources below the three sources, newest first, a gone one greyed; picking one
// closes the dialog with it. OK afterwards is a plain choice again.
TEST_F(MediaDialog, OffersTheRecentSourcesAndPickingOneAcceptsIt)
{
    const MediaSourceChoice folder{SourceKind::Folder, InFolder("clips").toStdString()};
    const MediaSourceChoice gone{SourceKind::File, InFolder("gone/A.MOV").toStdString()};
    CRecentSources recent(CAppSettings::Instance());
    recent.Add(folder);
    recent.Add(gone);

    // The dialog is not handed `recent`; the entries reach it through the shared settings, so they
    // must be added before it is built.
    CMediaOpenDialog dialog;
    auto* list = Control<QComboBox>(dialog, Recent);
    ASSERT_EQ(list->count(), 2);
    EXPECT_TRUE(list->isEnabled());
    EXPECT_EQ(list->currentIndex(), -1);
    EXPECT_EQ(list->itemText(0).toStdString(), gone.path);
    EXPECT_EQ(list->itemText(1).toStdString(), folder.path);
    // A foreground colour is set only for the source that is gone; the existing folder keeps the
    // list's default.
    EXPECT_TRUE(list->itemData(0, Qt::ForegroundRole).isValid());
    EXPECT_FALSE(list->itemData(1, Qt::ForegroundRole).isValid());
    const int result = RunModal<CMediaOpenDialog>(dialog, [](CMediaOpenDialog& open) {
        auto* recentList = Control<QComboBox>(open, Recent);
        recentList->setCurrentIndex(1);
        // Setting the index from code does not emit activated(), which Qt sends for a user's pick,
        // so the test emits it itself.
        emit recentList->activated(1);
    });
    EXPECT_EQ(result, QDialog::Accepted);
    ASSERT_TRUE(dialog.Recent());
    EXPECT_EQ(*dialog.Recent(), folder);

    // The same dialog object runs a second time, which shows that the earlier pick is cleared and
    // not returned again.
    RunModal<CMediaOpenDialog>(dialog, [](CMediaOpenDialog& open) { Click(open, Ok); });
    EXPECT_FALSE(dialog.Recent());
}

TEST_F(MediaDialog, WithoutRecentSourcesTheListSaysSo)
{
    CMediaOpenDialog dialog;
    auto* list = Control<QComboBox>(dialog, Recent);
    EXPECT_EQ(list->count(), 0);
    EXPECT_FALSE(list->isEnabled());
    EXPECT_EQ(list->placeholderText(), "No recent sources");
    EXPECT_EQ(Control<QLabel>(dialog, RecentLabel)->text(), "Recent");
}

} // namespace
