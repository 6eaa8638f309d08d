#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QProgressBar;

// Object names of the progress box's parts, for tests.
namespace ExportProgressControl {
inline constexpr char Bar[] = "exportProgressBar";
inline constexpr char Cancel[] = "exportCancel";
} // namespace ExportProgressControl

// The box beside the window while an export runs: a progress bar, the time left and Cancel. It
// is not modal: the window stays usable (playback goes on). Cancel, Escape and the close button
// all ask the cancel handler; the owner closes the box when the export has ended.
class CExportProgressDialog : public QDialog {
public:
    CExportProgressDialog(QWidget* owner, std::function<void()> cancel);

    // share 0 .. 1; secondsLeft below 0 while unknown.
    void ShowProgress(double share, double secondsLeft);

    void reject() override;

private:
    std::function<void()> cancel_;
    QProgressBar* bar_ = nullptr;
    QLabel* left_ = nullptr;
};
