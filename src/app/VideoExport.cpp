#include "app/VideoExport.h"

#include "app/MessageBoxes.h"
#include "export/ExportJob.h"
#include "export/ExportSourceRead.h"
#include "library/ClipLibrary.h"
#include "settings/AppSettings.h"
#include "settings/AppText.h"
#include "ui/ExportDialog.h"
#include "ui/ExportProgressDialog.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

CVideoExport::CVideoExport(QWidget& owner, const CClipLibrary& library)
    : owner_(owner), library_(library)
{
}

CVideoExport::~CVideoExport()
{
    Abandon();
}

bool CVideoExport::Export(int group, ExportStretch stretch, bool speedInKmh)
{
    if (work_.Running())
        return false;
    ExportSource source = ReadExportSource(library_, group);
    if (PiecesOf(source, stretch).empty())
        return false;
    CExportDialog dialog(&owner_, source, stretch, speedInKmh);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const std::string path = dialog.OutputPath();
    if (QFileInfo::exists(QString::fromStdString(path)) &&
        !AskPlainQuestion(&owner_, SubstitutePath(LoadAppString(141), path), LoadAppString(140)))
        return false;
    ExportChoices choices = dialog.Choices();
    // The rear picture is exported as the window shows it.
    choices.mirrorRear =
        CAppSettings::Instance().ReadInt(SettingsKey::Ui, SettingsKey::MirrorRear, 0) != 0;
    auto job = std::make_shared<CExportJob>(std::move(source), stretch, choices, path);
    progress_ = std::make_unique<CExportProgressDialog>(&owner_, [this] { work_.Cancel(); });
    progress_->show();
    work_.Start(
        [this, job] {
            job->FindSound();
            job->Run([this](const ExportProgress& p) { work_.Post([this, p] { ShowProgress(p); }); });
        },
        [job] { job->Cancel(); }, [this, job] { Finish(*job); });
    return true;
}

void CVideoExport::ShowProgress(const ExportProgress& progress)
{
    if (progress_)
        progress_->ShowProgress(progress.share, progress.secondsLeft);
}

void CVideoExport::Abandon()
{
    work_.Abandon();
    progress_.reset();
}

void CVideoExport::Finish(const CExportJob& job)
{
    progress_.reset();
    if (job.Cancelled()) {
        ShowPlainMessage(&owner_, LoadAppString(357), LoadAppString(334));
        return;
    }
    if (!job.Done()) {
        ShowPlainMessage(&owner_,
                         SubstitutePath(LoadAppString(355), job.OutputPath()) + "\n" + job.Error(),
                         LoadAppString(334));
        return;
    }
    if (AskPlainChoice(&owner_, SubstitutePath(LoadAppString(354), job.OutputPath()),
                       LoadAppString(334), LoadAppString(356)))
        QDesktopServices::openUrl(QUrl::fromLocalFile(
            QFileInfo(QString::fromStdString(job.OutputPath())).absolutePath()));
}
