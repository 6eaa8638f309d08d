#include "ui/ExportProgressDialog.h"

#include "parser/TextFormat.h"
#include "settings/AppText.h"
#include "widgets/DialogCentre.h"
#include "widgets/SkinPalette.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

QString AppString(int id)
{
    return QString::fromStdString(LoadAppString(id));
}

std::string Clock(double seconds)
{
    const int s = static_cast<int>(std::lround(seconds));
    return FormatC("%d:%02d", s / 60, s % 60);
}

} // namespace

CExportProgressDialog::CExportProgressDialog(QWidget* owner, std::function<void()> cancel)
    : QDialog(owner), cancel_(std::move(cancel))
{
    setWindowTitle(AppString(334));
    setPalette(SkinPalette());
    setAutoFillBackground(true);
    setModal(false);
    KeepCentredOnOwner(*this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(AppString(352), this));
    bar_ = new QProgressBar(this);
    bar_->setObjectName(QLatin1String(ExportProgressControl::Bar));
    bar_->setRange(0, 100);
    bar_->setMinimumWidth(bar_->fontMetrics().averageCharWidth() * 40);
    layout->addWidget(bar_);
    left_ = new QLabel(this);
    layout->addWidget(left_);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* cancelButton = buttons->addButton(AppString(108), QDialogButtonBox::RejectRole);
    cancelButton->setObjectName(QLatin1String(ExportProgressControl::Cancel));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    ShowProgress(0, -1);
}

void CExportProgressDialog::ShowProgress(double share, double secondsLeft)
{
    bar_->setValue(static_cast<int>(share * 100));
    const std::string pattern = LoadAppString(353);
    const std::string left = secondsLeft >= 0 ? Clock(secondsLeft) : "\u2026";
    std::string text = pattern;
    if (const size_t at = text.find("%s"); at != std::string::npos)
        text.replace(at, 2, left);
    left_->setText(QString::fromStdString(text));
}

// The box stays until the export has ended; the owner closes it then.
void CExportProgressDialog::reject()
{
    if (cancel_)
        cancel_();
}
