/*
 * Lets the user choose how a stretch of a clip is exported and where to, and remembers the
 * answers. The constructor builds the controls from the saved settings; MakeChoices must run
 * before ShowExpectedSize, which reads those controls through Choices. Choices turns the controls
 * into export options for both the size estimate and Remember. Settings are written on accept
 * alone, so a cancelled dialog leaves them as they were.
 */
#include "ui/ExportDialog.h"

#include "export/ExportPlan.h"
#include "library/DocumentsFolder.h"
#include "library/ListCells.h"
#include "library/RouteFile.h"
#include "parser/TextFormat.h"
#include "settings/AppSettings.h"
#include "settings/AppText.h"
#include "settings/TextFill.h"
#include "widgets/DialogCentre.h"
#include "widgets/SkinPalette.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The settings file's section of the export and its keys.
constexpr char kSection[] = "EXPORT";
constexpr char kLayoutKey[] = "LAYOUT";
constexpr char kOverlayKey[] = "OVERLAY"; // 1 time, 2 speed, 4 position, 8 G values
constexpr char kInsetKey[] = "INSET";
constexpr char kCrfKey[] = "CRF";
constexpr char kFolderKey[] = "FOLDER";

// The quality slider runs from the smallest file (CRF 35) to the best picture (CRF 17).
constexpr int kWorstCrf = 35;
constexpr int kBestCrf = 17;

QString AppString(int id)
{
    return QString::fromStdString(LoadAppString(id));
}

int ReadSetting(const char* key, int fallback)
{
    return CAppSettings::Instance().ReadInt(kSection, key, fallback);
}

std::string DefaultFolder()
{
    const std::string chosen = CAppSettings::Instance().ReadString(kSection, kFolderKey);
    // A remembered folder is taken only while it still exists as a directory; one since deleted or
    // unmounted falls through to the videos folder.
    if (!chosen.empty() && QFileInfo(QString::fromStdString(chosen)).isDir())
        return chosen;
    // A fresh account may have no videos folder yet: it is made, as the desktop's own tools do,
    // rather than suggesting a folder the export would then fail to write into.
    const std::string videos = VideosFolder();
    // mkpath also succeeds for a folder that is already there, so the documents folder is reached
    // only when there is no videos path or it cannot be made.
    if (!videos.empty() && QDir().mkpath(QString::fromStdString(videos)))
        return videos;
    return DocumentsFolder();
}

QCheckBox* Check(int textId, bool on, QWidget* parent)
{
    auto* box = new QCheckBox(AppString(textId), parent);
    box->setChecked(on);
    return box;
}

std::string StretchText(const ExportSource& source, ExportStretch stretch)
{
    const int64_t start = source.track.startTime;
    // With a start time of 0 the stretch is shown as plain offsets instead of clock times. The
    // cast drops fractions while %.0f rounds: 12.7 adds 12 to a start time but prints as 13
    // without one.
    const std::string from = start ? ClipTimeText(start + static_cast<int64_t>(stretch.from))
                                   : FormatC("%.0f", stretch.from);
    const std::string to = start ? ClipTimeText(start + static_cast<int64_t>(stretch.to))
                                 : FormatC("%.0f", stretch.to);
    return FillIn(LoadAppString(351), {from, to, FormatC("%.0f", stretch.Seconds())});
}

} // namespace

std::string ExportFileName(const ExportSource& source, ExportStretch stretch)
{
    // Without a start time the name gets 0, not the bare offset, which would pass for a time just
    // after 0.
    const int64_t start =
        source.track.startTime ? source.track.startTime + static_cast<int64_t>(stretch.from) : 0;
    std::string name = RouteFileName(source.name, start, RouteFormat::Gpx);
    // The last four characters are the extension asked for with Gpx; the cut depends on that
    // length.
    return name.substr(0, name.size() - 4) + ".mp4";
}

CExportDialog::CExportDialog(QWidget* owner, const ExportSource& source, ExportStretch stretch,
                             bool speedInKmh)
    : QDialog(owner), source_(source), stretch_(stretch), speedInKmh_(speedInKmh)
{
    setWindowTitle(AppString(334));
    setPalette(SkinPalette());
    setAutoFillBackground(true);
    KeepCentredOnOwner(*this);
    auto* layout = new QVBoxLayout(this);
    auto* stretchLabel = new QLabel(QString::fromStdString(StretchText(source, stretch)), this);
    // Plain text keeps Qt from reading markup in the string as rich text.
    stretchLabel->setTextFormat(Qt::PlainText);
    layout->addWidget(stretchLabel);
    layout->addWidget(MakeChoices());
    layout->addWidget(MakeOutput());
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* start = buttons->addButton(AppString(350), QDialogButtonBox::AcceptRole);
    start->setObjectName(QLatin1String(ExportControl::Start));
    start->setDefault(true);
    buttons->addButton(AppString(108), QDialogButtonBox::RejectRole);
    // accept is virtual, so this reaches CExportDialog::accept with its path check.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // The dialog follows its layout's size, also when the size text changes.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    ShowExpectedSize();
}

QWidget* CExportDialog::MakeChoices()
{
    auto* box = new QWidget(this);
    auto* form = new QFormLayout(box);
    form->setContentsMargins(0, 0, 0, 0);
    layout_ = new QComboBox(box);
    layout_->setObjectName(QLatin1String(ExportControl::Layout));
    // The order must follow ExportLayout, since Choices casts the row number to it.
    for (const int id : {336, 337, 338, 339})
        layout_->addItem(AppString(id));
    // A saved number outside the list is limited, 7 to 3, because setCurrentIndex would otherwise
    // leave no layout chosen.
    layout_->setCurrentIndex(std::clamp(ReadSetting(kLayoutKey, 2), 0, 3));
    form->addRow(AppString(335), layout_);

    // The default 7 switches on time, speed and position and leaves the G values off.
    const int overlay = ReadSetting(kOverlayKey, 1 | 2 | 4);
    auto* checks = new QVBoxLayout;
    time_ = Check(341, overlay & 1, box);
    speed_ = Check(342, overlay & 2, box);
    position_ = Check(343, overlay & 4, box);
    gValues_ = Check(344, overlay & 8, box);
    for (QCheckBox* check : {time_, speed_, position_, gValues_})
        checks->addWidget(check);
    form->addRow(AppString(340), checks);
    inset_ = Check(345, ReadSetting(kInsetKey, 1) != 0, box);
    inset_->setObjectName(QLatin1String(ExportControl::Inset));
    form->addRow(QString(), inset_);

    quality_ = new QSlider(Qt::Horizontal, box);
    quality_->setObjectName(QLatin1String(ExportControl::Quality));
    // The lower CRF is the better picture, so the best value is the range's minimum.
    quality_->setRange(kBestCrf, kWorstCrf);
    quality_->setInvertedAppearance(true); // to the right: better picture, larger file
    quality_->setValue(std::clamp(ReadSetting(kCrfKey, 23), kBestCrf, kWorstCrf));
    size_ = new QLabel(box);
    size_->setObjectName(QLatin1String(ExportControl::Size));
    auto* quality = new QVBoxLayout;
    quality->addWidget(quality_);
    quality->addWidget(size_);
    form->addRow(AppString(346), quality);
    // Connected after the first values are set, so ShowExpectedSize cannot run before size_ and
    // the check boxes exist.
    connect(quality_, &QSlider::valueChanged, this, [this] { ShowExpectedSize(); });
    connect(layout_, &QComboBox::currentIndexChanged, this, [this] { ShowExpectedSize(); });
    return box;
}

QWidget* CExportDialog::MakeOutput()
{
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(AppString(348), box));
    path_ = new QLineEdit(box);
    path_->setObjectName(QLatin1String(ExportControl::Path));
    std::string folder = DefaultFolder();
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    path_->setText(QString::fromStdString(folder + ExportFileName(source_, stretch_)));
    path_->setMinimumWidth(path_->fontMetrics().averageCharWidth() * 60);
    row->addWidget(path_, 1);
    auto* browse = new QPushButton(AppString(349), box);
    connect(browse, &QPushButton::clicked, this, [this] { Browse(); });
    row->addWidget(browse);
    return box;
}

ExportChoices CExportDialog::Choices() const
{
    ExportChoices choices;
    choices.layout = static_cast<ExportLayout>(layout_->currentIndex());
    choices.overlay = {time_->isChecked(), speed_->isChecked(), position_->isChecked(),
                       gValues_->isChecked()};
    choices.speedInKmh = speedInKmh_;
    choices.inset = inset_->isChecked();
    choices.crf = quality_->value();
    return choices;
}

std::string CExportDialog::OutputPath() const
{
    // Trimming makes a path of blanks count as empty in accept.
    return path_->text().trimmed().toStdString();
}

void CExportDialog::ShowExpectedSize()
{
    const ExportChoices choices = Choices();
    ExportPlan plan = PlanExport(source_, stretch_, choices, {});
    plan.audio = true; // the usual front camera records sound
    // Megabytes are decimal: 52400000 bytes show as 52.4.
    const double megabytes = static_cast<double>(ExpectedExportBytes(plan, choices.crf)) / 1e6;
    size_->setText(QString::fromStdString(FillIn(LoadAppString(347), {FormatC("%.1f", megabytes)})));
}

void CExportDialog::Browse()
{
    QFileDialog dialog(this, AppString(334));
    dialog.setPalette(SkinPalette());
    KeepCentredOnOwner(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("mp4"));
    dialog.setNameFilter(QStringLiteral("MP4 (*.mp4)"));
    // The typed path is the starting point, so an edit made by hand carries over to the file
    // dialog; a relative one is resolved against the working directory.
    const QFileInfo current(path_->text());
    dialog.setDirectory(current.absolutePath());
    dialog.selectFile(current.fileName());
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        path_->setText(dialog.selectedFiles().front());
}

void CExportDialog::accept()
{
    // Without a path the dialog stays open and nothing is saved.
    if (OutputPath().empty())
        return;
    Remember();
    QDialog::accept();
}

void CExportDialog::Remember() const
{
    CAppSettings& settings = CAppSettings::Instance();
    const ExportChoices choices = Choices();
    settings.WriteInt(kSection, kLayoutKey, layout_->currentIndex());
    // The same bits MakeChoices tests: time and G values alone give 1 | 8 = 9.
    settings.WriteInt(kSection, kOverlayKey,
                      (choices.overlay.time ? 1 : 0) | (choices.overlay.speed ? 2 : 0) |
                          (choices.overlay.position ? 4 : 0) | (choices.overlay.gValues ? 8 : 0));
    settings.WriteInt(kSection, kInsetKey, choices.inset ? 1 : 0);
    settings.WriteInt(kSection, kCrfKey, choices.crf);
    // Only the folder is kept; the file name is built anew from the clip and stretch each time,
    // and DefaultFolder reads this folder back.
    settings.WriteString(kSection, kFolderKey,
                         QFileInfo(path_->text().trimmed()).absolutePath().toStdString());
}
