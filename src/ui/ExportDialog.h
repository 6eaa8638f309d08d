#pragma once

#include "export/ExportChoices.h"
#include "export/ExportSource.h"

#include <QDialog>

#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSlider;

// Object names of the export dialog's parts, for tests.
namespace ExportControl {
inline constexpr char Layout[] = "exportLayout";
inline constexpr char Quality[] = "exportQuality";
inline constexpr char Size[] = "exportSize";
inline constexpr char Path[] = "exportPath";
inline constexpr char Start[] = "exportStart";
inline constexpr char Inset[] = "exportInset";
} // namespace ExportControl

// The settings of a video export in the viewer's dark palette: the stretch it covers, the
// layout, what is burnt in, the route inset, the quality with the file size to expect, and the
// output file (in the videos folder, named after the recording and the stretch's start unless
// the user chose a folder before). Its choices are remembered in the settings file when the
// user starts the export.
class CExportDialog : public QDialog {
public:
    CExportDialog(QWidget* owner, const ExportSource& source, ExportStretch stretch, bool speedInKmh);

    ExportChoices Choices() const;
    std::string OutputPath() const;

    void accept() override;

private:
    QWidget* MakeChoices();
    QWidget* MakeOutput();
    void ShowExpectedSize();
    void Browse();
    void Remember() const;

    const ExportSource& source_;
    ExportStretch stretch_;
    bool speedInKmh_;
    QComboBox* layout_ = nullptr;
    QCheckBox* time_ = nullptr;
    QCheckBox* speed_ = nullptr;
    QCheckBox* position_ = nullptr;
    QCheckBox* gValues_ = nullptr;
    QCheckBox* inset_ = nullptr;
    QSlider* quality_ = nullptr;
    QLabel* size_ = nullptr;
    QLineEdit* path_ = nullptr;
};

// The suggested file name of an export: the recording's first clip without its extension and
// the local time the stretch starts, "MOVI0001F_2026-05-16_10-15-20.mp4".
std::string ExportFileName(const ExportSource& source, ExportStretch stretch);
