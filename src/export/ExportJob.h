#pragma once

#include "export/ExportChoices.h"
#include "export/ExportPlan.h"
#include "export/ExportSource.h"

#include <atomic>
#include <functional>
#include <string>

// How far an export has come.
struct ExportProgress {
    double share = 0;        // 0 .. 1 of the stretch encoded
    double secondsLeft = -1; // estimated from the pace so far; -1 while unknown
};

// One export run by ffmpeg, planned when it is made, run on any one thread (the command-line
// tool's own, or a background thread of the window). The subtitle script and the inset frames
// go into a private temporary folder where ffmpeg runs; the video is written under a hidden
// temporary name in the target folder and renamed to its name when ffmpeg has finished, with
// the stretch's GPX track beside it under the same name. Cancel (from any thread) or a failure
// leaves neither file and no temporary one.
class CExportJob {
public:
    // outputPath: the video's path; the GPX goes beside it with ".gpx" for its extension.
    CExportJob(ExportSource source, ExportStretch stretch, ExportChoices choices,
               std::string outputPath);

    // Asks ffprobe which front files have sound (the source as read from a library does not
    // say) and plans again; on the running thread, as it starts a process per file.
    void FindSound();
    // True when both files were written. progress is called on the running thread.
    bool Run(const std::function<void(const ExportProgress&)>& progress);
    bool Done() const { return done_; }
    void Cancel() { cancelled_ = true; }

    bool Cancelled() const { return cancelled_; }
    // Why it failed, in words for the user (ffmpeg's own last message when it has one).
    const std::string& Error() const { return error_; }
    const std::string& OutputPath() const { return outputPath_; }
    std::string GpxPath() const;
    // The stretch's length and the picture size as planned (0 for a stretch without video).
    const ExportPlan& Plan() const { return plan_; }

private:
    bool Prepare(const std::string& workFolder);
    bool Encode(const std::string& workFolder,
                const std::function<void(const ExportProgress&)>& progress);
    bool Finish();
    bool Fail(const std::string& reason);

    ExportSource source_;
    ExportStretch stretch_;
    ExportChoices choices_;
    std::string outputPath_;
    std::string partPath_;
    ExportPlan plan_;
    std::atomic<bool> cancelled_{false};
    bool done_ = false;
    std::string error_;
};

// A time left as "m:ss", for the progress the CLI and the window show.
std::string TimeLeftText(double seconds);

// The GPX path that goes with a video path: its extension replaced by ".gpx".
std::string SidecarPath(const std::string& videoPath);
