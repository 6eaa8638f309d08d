#pragma once

#include "app/BackgroundWork.h"
#include "export/ExportSource.h"

#include <memory>

class CClipLibrary;
class CExportJob;
class CExportProgressDialog;
class QWidget;
struct ExportProgress;

// The window's video export: asks for the settings of a stretch of a recording in the export
// dialog, then runs the export on a thread of its own with a progress box (the window plays on),
// and names the file in a box that offers to show it in its folder. The stretch comes from the
// in and out points on the recording bar, or from anything else that names one (an event).
class CVideoExport {
public:
    CVideoExport(QWidget& owner, const CClipLibrary& library);
    ~CVideoExport();

    // Exports stretch of recording group; false when another export runs or the group has no
    // video (nothing is asked then).
    bool Export(int group, ExportStretch stretch, bool speedInKmh);
    bool Running() const { return work_.Running(); }
    // The window closes: a running export is cancelled and waited for, and reports nothing.
    void Abandon();

private:
    void ShowProgress(const ExportProgress& progress);
    void Finish(const CExportJob& job);

    QWidget& owner_;
    const CClipLibrary& library_;
    CBackgroundWork work_;
    std::unique_ptr<CExportProgressDialog> progress_;
};
