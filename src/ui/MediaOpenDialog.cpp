/*
 * Builds the media source dialog in code and turns its controls into a result. The constructor
 * creates the controls, then captions them, then widens the dialog for long captions, and each
 * step needs the one before. While the dialog is open the browse handlers fill the edits and move
 * the radio selection. It closes with a choice in one of two ways: accept reads the controls, and
 * PickRecent stores a recent source and bypasses accept.
 */
#include "ui/MediaOpenDialog.h"

#include "playback/RecentSources.h"
#include "settings/AppSettings.h"
#include "settings/AppText.h"
#include "ui/DialogPlacement.h"
#include "ui/RecentSourcesMenu.h"
#include "widgets/DialogCentre.h"
#include "widgets/Fonts.h"
#include "widgets/FolderDialog.h"
#include "widgets/SkinPalette.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFont>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

namespace {

// The function-local static is one slot shared by all dialogs. It is read only when a dialog is
// made without an explicit drive list, so a change does not reach dialogs already open.
std::function<DriveList()>& DriveListSource()
{
    static std::function<DriveList()> source;
    return source;
}

DriveList CurrentDrives()
{
    return DriveListSource() ? DriveListSource()() : ReadDriveList();
}

QString AppString(int id)
{
    return QString::fromStdString(LoadAppString(id));
}

// The parent owns the control. The object name matters beyond tests: SetTexts finds the recent
// label, OK and Cancel by it, as no member points to them.
template <typename Control>
Control* Make(QWidget* parent, const char* name)
{
    auto* control = new Control(parent);
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

} // namespace

CMediaOpenDialog::CMediaOpenDialog(QWidget* owner) : CMediaOpenDialog(CurrentDrives(), owner)
{
}

CMediaOpenDialog::CMediaOpenDialog(DriveList drives, QWidget* owner) : QDialog(owner)
{
    setPalette(SkinPalette());
    KeepCentredOnOwner(*this);
    BuildControls(drives);
    SetTexts();
    // Must follow SetTexts, since the size hints it measures depend on the captions.
    MakeRoomForSourceNames();
    SelectSource(MediaSource::File);
    folderEdit_->setText(QString::fromStdString(CAppSettings::Instance().ReadLastFolder()));
}

void CMediaOpenDialog::SetDriveListSource(std::function<DriveList()> source)
{
    DriveListSource() = std::move(source);
}

void CMediaOpenDialog::BuildControls(const DriveList& drives)
{
    using namespace MediaOpenControl;
    // The dialog units of the layout belong to a sans-serif face of Arial's widths.
    InstallFontSubstitutes();
    setFont(QFont(QStringLiteral("Arial"), 9));
    const PixelRect size = DluRectToPixels(0, 0, 383, 118);
    setFixedSize(size.Width(), size.Height());

    // The radio buttons reach up to the controls on their right, so that translated names fit.
    sources_ = new QButtonGroup(this);
    const struct {
        const char* name;
        MediaSource source;
        int left;
        int top;
    } radios[] = {{DiskRadio, MediaSource::Disk, 7, 9},
                  {FileRadio, MediaSource::File, 8, 32},
                  {FolderRadio, MediaSource::Folder, 7, 57}};
    for (const auto& radio : radios) {
        auto* button = Make<QRadioButton>(this, radio.name);
        // The width is chosen so that each button ends at unit 59, two short of the controls at
        // 61: the file radio at 8 gets 51 units, the others at 7 get 52.
        PlaceInDialogUnits(button, radio.left, radio.top - 1, 59 - radio.left, 12);
        sources_->addButton(button, static_cast<int>(radio.source));
    }

    // Mount points are far longer than drive letters: the list is as wide as the edits.
    drives_ = Make<QComboBox>(this, Drives);
    // The mount point travels as item data, so accept can read it without parsing the shown text.
    for (const auto& drive : drives.entries)
        drives_->addItem(QString::fromStdString(drive.text), QString::fromStdString(drive.mountPoint));
    drives_->setCurrentIndex(drives.selected);
    PlaceAtOwnHeight(drives_, 61, 7, 264);

    fileEdit_ = Make<QLineEdit>(this, FileEdit);
    folderEdit_ = Make<QLineEdit>(this, FolderEdit);
    fileEdit_->setReadOnly(true);
    folderEdit_->setReadOnly(true);
    PlaceInDialogUnits(fileEdit_, 61, 28, 264, 14);
    PlaceInDialogUnits(folderEdit_, 61, 53, 264, 14);

    auto* fileBrowse = Make<QPushButton>(this, FileBrowse);
    auto* folderBrowse = Make<QPushButton>(this, FolderBrowse);
    fileBrowse->setText(QStringLiteral("..."));
    folderBrowse->setText(QStringLiteral("..."));
    // Push buttons in a dialog are auto-default, so a focused one would take Enter from OK.
    // Switching it off here and on Cancel leaves OK as the default.
    fileBrowse->setAutoDefault(false);
    folderBrowse->setAutoDefault(false);
    PlaceInDialogUnits(fileBrowse, 326, 28, 24, 14);
    PlaceInDialogUnits(folderBrowse, 326, 53, 24, 14);
    connect(fileBrowse, &QPushButton::clicked, this, &CMediaOpenDialog::BrowseFile);
    connect(folderBrowse, &QPushButton::clicked, this, &CMediaOpenDialog::BrowseFolder);

    auto* ok = Make<QPushButton>(this, Ok);
    auto* cancel = Make<QPushButton>(this, Cancel);
    ok->setDefault(true);
    cancel->setAutoDefault(false);
    PlaceInDialogUnits(ok, 272, 97, 50, 14);
    PlaceInDialogUnits(cancel, 326, 97, 50, 14);
    connect(ok, &QPushButton::clicked, this, &CMediaOpenDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &CMediaOpenDialog::reject);
    BuildRecentList();
}

// The recent sources, newest first, in a list below the three sources; none is selected, so that
// picking any of them is a choice.
void CMediaOpenDialog::BuildRecentList()
{
    auto* label = Make<QLabel>(this, MediaOpenControl::RecentLabel);
    PlaceInDialogUnits(label, 7, 78, 52, 10);
    recentList_ = Make<QComboBox>(this, MediaOpenControl::Recent);
    PlaceAtOwnHeight(recentList_, 61, 76, 264);
    // Entry i of the list is element i of recentSources_. PickRecent relies on that, so both must
    // keep the same order and length.
    recentSources_ = CRecentSources(CAppSettings::Instance()).List();
    const QColor greyed = palette().color(QPalette::Disabled, QPalette::Text);
    for (const MediaSourceChoice& source : recentSources_) {
        recentList_->addItem(RecentSourceText(source));
        // Only the text colour changes: a source that is gone can still be picked.
        if (!SourceExists(source))
            recentList_->setItemData(recentList_->count() - 1, greyed, Qt::ForegroundRole);
    }
    // Adding the first item to an empty combo box selects it, so the selection has to be cleared
    // after filling.
    recentList_->setCurrentIndex(-1);
    recentList_->setEnabled(!recentSources_.empty());
    connect(recentList_, &QComboBox::activated, this, &CMediaOpenDialog::PickRecent);
}

// Closes the dialog with a recent source as the result. The drive, file, folder and source members
// are not updated, so a caller has to look at Recent() before it uses them.
void CMediaOpenDialog::PickRecent(int index)
{
    if (index < 0 || static_cast<size_t>(index) >= recentSources_.size())
        return;
    recent_ = recentSources_[static_cast<size_t>(index)];
    // The base version is called on purpose: this class's accept would reset recent_ and lose the
    // pick.
    QDialog::accept();
}

void CMediaOpenDialog::SetTexts()
{
    using namespace MediaOpenControl;
    setWindowTitle(AppString(104));
    if (drives_->count() == 0)
        drives_->setPlaceholderText(AppString(211));
    findChild<QLabel*>(QLatin1String(RecentLabel))->setText(AppString(401));
    recentList_->setPlaceholderText(recentSources_.empty() ? AppString(402) : QString());
    sources_->button(static_cast<int>(MediaSource::Disk))->setText(AppString(111));
    sources_->button(static_cast<int>(MediaSource::File))->setText(AppString(113));
    sources_->button(static_cast<int>(MediaSource::Folder))->setText(AppString(112));
    findChild<QPushButton*>(QLatin1String(Ok))->setText(AppString(107));
    findChild<QPushButton*>(QLatin1String(Cancel))->setText(AppString(108));
}

// A source name longer than the template's column (in some languages) moves the controls on its
// right and widens the dialog.
void CMediaOpenDialog::MakeRoomForSourceNames()
{
    // The names on the left: the three sources and the recent list's label.
    QList<QWidget*> names;
    for (auto* button : sources_->buttons())
        names.append(button);
    names.append(findChild<QLabel*>(QLatin1String(MediaOpenControl::RecentLabel)));
    int shift = 0;
    // The largest shortfall decides for all rows, so the columns stay aligned. A name that needs
    // 70 pixels but has 52 gives a shift of 18; names that fit give nothing, as shift starts at 0.
    for (const auto* name : names)
        shift = std::max(shift, name->sizeHint().width() - name->width());
    if (shift == 0)
        return;
    // Only direct children are moved, because widgets inside a combo box or an edit already travel
    // with their parent. With a shift of 18 the names grow by 18 pixels and everything else, OK
    // and Cancel included, moves right by 18.
    for (auto* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (names.contains(control))
            control->resize(control->width() + shift, control->height());
        else
            control->move(control->x() + shift, control->y());
    }
    setFixedSize(width() + shift, height());
}

// Keeps the radio button and source_ in step. A click on a radio button does not come through
// here, which is why accept reads the checked button again.
void CMediaOpenDialog::SelectSource(MediaSource source)
{
    sources_->button(static_cast<int>(source))->setChecked(true);
    source_ = source;
}

QString CMediaOpenDialog::SourcePath() const
{
    switch (source_) {
    case MediaSource::Disk:
        return drive_;
    case MediaSource::File:
        return file_;
    case MediaSource::Folder:
        return folder_;
    }
    return {};
}

void CMediaOpenDialog::BrowseFile()
{
    QFileDialog browser(this);
    browser.setPalette(SkinPalette());
    KeepCentredOnOwner(browser);
    browser.setFileMode(QFileDialog::ExistingFile);
    browser.setAcceptMode(QFileDialog::AcceptOpen);
    // Cancelling returns before anything is changed, so the earlier file and radio selection stay.
    if (browser.exec() != QDialog::Accepted || browser.selectedFiles().isEmpty())
        return;
    file_ = browser.selectedFiles().constFirst();
    fileEdit_->setText(file_);
    SelectSource(MediaSource::File);
}

void CMediaOpenDialog::BrowseFolder()
{
    auto& settings = CAppSettings::Instance();
    CFolderDialog picker(this, AppString(130), QString::fromStdString(settings.ReadLastFolder()));
    if (picker.DoModal() != CFolderDialog::Ok)
        return;
    folder_ = picker.selectedPath;
    folderEdit_->setText(folder_);
    SelectSource(MediaSource::Folder);
    // The folder is remembered as soon as it is picked, even if this dialog is cancelled
    // afterwards.
    settings.WriteLastFolder(folder_.toStdString());
}

// Fills the edits only and leaves the radio selection alone. For a file, "/clips/a.mp4" goes into
// the file edit and "/clips" into the folder edit.
void CMediaOpenDialog::ShowSource(MediaSource source, const QString& path)
{
    switch (source) {
    case MediaSource::File:
        // accept does not read the file edit, so file_ has to be set here for OK to return this
        // file. A folder needs no such step, as accept takes it from its edit.
        file_ = path;
        fileEdit_->setText(path);
        folderEdit_->setText(QFileInfo(path).absolutePath());
        break;
    case MediaSource::Folder:
        folderEdit_->setText(path);
        break;
    case MediaSource::Disk:
        break;
    }
}

void CMediaOpenDialog::accept()
{
    // An ordinary OK must not report a recent source, as callers tell the two outcomes apart by
    // recent_.
    recent_.reset();
    source_ = static_cast<MediaSource>(sources_->checkedId());
    // With no drive selected the item data is invalid and drive_ becomes empty.
    drive_ = drives_->currentData().toString();
    folder_ = folderEdit_->text();
    QDialog::accept();
}
