// What the playback logic asks of the window: surfaces, timers, slider, buttons and dialogs.
#include "app/QorDlg.h"

#include "app/MessageBoxes.h"
#include "map/HtmlMapDlg.h"
#include "playback/RecentSources.h"
#include "settings/AppSettings.h"
#include "ui/MediaOpenDialog.h"
#include "widgets/DialogCentre.h"
#include "widgets/GSensorCtrl.h"
#include "widgets/GdipButton.h"
#include "widgets/PngCompassStatic.h"
#include "widgets/PngStatic.h"
#include "widgets/SkinPalette.h"
#include "widgets/SpeedLabelStatic.h"
#include "widgets/PrivateMessageEvent.h"
#include "widgets/RecordingBar.h"
#include "widgets/VideoSlider.h"
#include "widgets/VideoStatic.h"
#include "widgets/VideoStaticBg.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QStandardPaths>
#include <atomic>
#include <memory>

namespace {

// The dialog's radio button as the playback logic's source kind.
SourceKind SourceKindOf(MediaSource source)
{
    switch (source) {
    case MediaSource::File:
        return SourceKind::File;
    case MediaSource::Folder:
        return SourceKind::Folder;
    case MediaSource::Disk:
        break;
    }
    return SourceKind::Disk;
}

MediaSource MediaSourceOf(SourceKind kind)
{
    switch (kind) {
    case SourceKind::File:
        return MediaSource::File;
    case SourceKind::Folder:
        return MediaSource::Folder;
    case SourceKind::Disk:
        break;
    }
    return MediaSource::Disk;
}

// Where snapshots go: the user's pictures folder, or the home folder when there is none.
QString SnapshotFolder()
{
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return !pictures.isEmpty() && QFileInfo(pictures).isDir() ? pictures : QDir::homePath();
}

} // namespace

// A player message travels as its private window message (UM_PLAYER_TIME ...).
void CQorDlg::PostPlayerMessage(const PlayerMessage& message)
{
    if (const std::optional<PlayerWindowMessage> posted = ToWindowMessage(message))
        PostPrivateMessage(this, posted->number, posted->wParam, posted->generation);
}

void CQorDlg::SetTimer(int id, int periodMs)
{
    timers_.SetTimer(id, periodMs);
}

void CQorDlg::KillTimer(int id)
{
    timers_.KillTimer(id);
}

void CQorDlg::ShowSurface(VideoSurface surface)
{
    panes_.Show(surface);
}

void CQorDlg::HideSurface(VideoSurface surface)
{
    panes_.Hide(surface);
}

bool CQorDlg::SurfaceWindow(VideoSurface surface, NativeWindow& window)
{
    // Without video (no X11) the players are not loaded and ignore the window; the start still
    // selects the clip, so its telemetry and route show.
    CVideoStatic* pane = panes_.Surface(surface);
    if (!pane)
        return false;
    window = pane->winId();
    return true;
}

// While a source loads, the front pane shows the count of examined files, also on the first
// load when the pane is still hidden.
// The files examined so far count on the front pane (and on the board, once something was
// refused) while the tree is read on the background thread.
void CQorDlg::ScanTree(const std::string& root, std::function<void(SourceScan)> done)
{
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    auto scan = std::make_shared<SourceScan>();
    const auto work = [this, root, cancel, scan] {
        *scan = ScanSource(
            root, "",
            [this](int32_t filesSeen) {
                if (work_.ProgressDue())
                    work_.Post([this, filesSeen] {
                        ShowFilesSeen(filesSeen);
                        work_.ShowProgress(filesSeen, 0, 0);
                    });
            },
            cancel.get());
    };
    const auto finished = [this, scan, done] {
        ShowFilesSeen(scan->filesSeen);
        done(std::move(*scan));
    };
    if (!work_.Start(WorkKind::Load, work, [cancel] { *cancel = true; }, finished))
        done(SourceScan{});
}

void CQorDlg::ShowFilesSeen(int filesSeen)
{
    if (c_.frontVideo) {
        c_.frontVideo->SetBusyNumber(filesSeen);
        c_.frontVideo->repaint();
    }
}

void CQorDlg::SetFrontBusy(bool busy)
{
    CVideoStatic* pane = c_.frontVideo;
    if (!pane)
        return;
    pane->SetBusy(busy);
    if (busy)
        pane->show();
    else if (c_.frontBg->SurfaceHidden())
        pane->hide();
    pane->repaint();
}

void CQorDlg::SetPositionSlider(int position)
{
    c_.slider->setValue(position);
    c_.recordingBar->ShowRecording(library_.ShownRecording());
}

bool CQorDlg::PositionSliderDragged()
{
    return c_.slider->Dragging() || c_.slider->isSliderDown();
}

void CQorDlg::SetPlayButton(bool altShown, bool greyed)
{
    c_.play->SetAltShown(altShown);
    c_.play->SetGreyed(greyed);
}

void CQorDlg::SetGpsInColour(bool inColour)
{
    c_.gps->SetInColour(inColour);
}

void CQorDlg::ShowTelemetry(const TelemetryAt& at)
{
    if (at.sliderPosition)
        SetPositionSlider(*at.sliderPosition);
    const RecordingTrack& recording = library_.ShownRecording();
    c_.recordingBar->ShowRecording(recording);
    c_.recordingBar->ShowPlayOffset(recording.OffsetOfClip(library_.CurrentClip(), library_.Clips()) +
                                    static_cast<double>(at.timeMs) / 1000.0);
    SetGpsInColour(at.GpsInColour());
    if (events_)
        events_->Follow();
    ShowTelemetryOn(at, {c_.compass, c_.speed, c_.curve, map_.View()});
}

void CQorDlg::ShowMessage(const std::string& text, const std::string& caption)
{
    ShowPlainMessage(this, text, caption.empty() ? std::string(kProductName) : caption);
}

bool CQorDlg::ChooseMediaSource(MediaSourceChoice& choice)
{
    CMediaOpenDialog dialog(this);
    if (!choice.path.empty())
        dialog.ShowSource(MediaSourceOf(choice.kind), QString::fromStdString(choice.path));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    if (dialog.Recent()) {
        if (ForgetGoneSource(*dialog.Recent()))
            return false;
        choice = *dialog.Recent();
        return true;
    }
    choice.kind = SourceKindOf(dialog.Source());
    choice.path = dialog.SourcePath().toStdString();
    return true;
}

void CQorDlg::SourceOpened(const MediaSourceChoice& source)
{
    CRecentSources(CAppSettings::Instance()).Add(source);
}

bool CQorDlg::ChooseSnapshotFile(std::string& path)
{
    QFileDialog dialog(this);
    dialog.setPalette(SkinPalette());
    KeepCentredOnOwner(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("JPG"));
    dialog.setNameFilters({QStringLiteral("Jpeg File(*.jpg)"), QStringLiteral("Png File(*.png)")});
    dialog.setDirectory(SnapshotFolder());
    dialog.selectFile(QString::fromStdString(path));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    path = dialog.selectedFiles().front().toStdString();
    return true;
}

bool CQorDlg::ConvertPngToJpeg(const std::string& pngPath, const std::string& jpegPath)
{
    const QImage picture(QString::fromStdString(pngPath));
    return !picture.isNull() && picture.save(QString::fromStdString(jpegPath), "JPEG");
}
