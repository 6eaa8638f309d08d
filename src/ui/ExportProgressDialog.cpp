/*
 * Shows how far a running export has got and passes on the wish to stop it. The constructor builds
 * the box and puts it in the state where the time left is unknown. After that the owner feeds
 * ShowProgress, while a dismissal by the user ends in reject, which calls the handler and leaves
 * the box open.
 */
#include "ui/ExportProgressDialog.h"

#include "export/ExportJob.h"
#include "settings/AppText.h"
#include "settings/TextFill.h"
#include "widgets/DialogCentre.h"
#include "widgets/SkinPalette.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>


namespace {

QString AppString(int id)
{
    return QString::fromStdString(LoadAppString(id));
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
    // The box follows its layout's size hint, so it grows or shrinks with the time text and cannot
    // be resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    ShowProgress(0, -1);
}

void CExportProgressDialog::ShowProgress(double share, double secondsLeft)
{
    // The cast drops the fraction: 0.999 shows 99, and 100 appears only once share reaches 1.
    bar_->setValue(static_cast<int>(share * 100));
    const std::string left = secondsLeft >= 0 ? TimeLeftText(secondsLeft) : "\u2026";
    left_->setText(QString::fromStdString(FillIn(LoadAppString(353), {left})));
}

// The box stays until the export has ended; the owner closes it then.
void CExportProgressDialog::reject()
{
    if (cancel_)
        cancel_();
}
