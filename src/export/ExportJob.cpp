/*
 * Carries out one planned export, from absolute paths to the finished video and its GPX file. Run
 * reserves a hidden name beside the output, puts it into the plan as ffmpeg's target, then goes
 * through Prepare, Encode and Finish, stopping at the first that returns false. Fail keeps the
 * reason for the user, while the atomic cancel flag is polled between and during the steps and
 * leaves no reason. FindSound must come before Run, because it replaces the plan whose target Run
 * has changed.
 */
#include "export/ExportJob.h"

#include "export/ChildProcess.h"
#include "export/ExportInset.h"
#include "export/ExportSourceRead.h"
#include "export/ExportSubtitles.h"
#include "library/RouteFile.h"
#include "parser/TextFormat.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr char kErrorLogName[] = "ffmpeg.log";

std::string Absolute(const std::string& path)
{
    std::error_code error;
    const fs::path absolute = fs::absolute(path, error);
    return error ? path : absolute.string();
}

bool WriteWhole(const fs::path& path, const std::string& content)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    // Closing comes before the check because buffered bytes may reach the disk only then, and a
    // full disk would otherwise go unnoticed.
    out.close();
    return !out.fail();
}

// The last line ffmpeg wrote to its error log.
std::string LastLogLine(const fs::path& path)
{
    std::ifstream in(path);
    std::string line;
    std::string last;
    while (std::getline(in, line)) {
        if (!line.empty())
            last = line;
    }
    return last;
}

// The part of track inside stretch, for the sidecar.
RecordingTrack TrackOf(const RecordingTrack& track, ExportStretch stretch)
{
    // Copying the whole track keeps its other fields; just the points are filtered, with both ends
    // of the stretch included.
    RecordingTrack part = track;
    part.points.clear();
    for (const TrackPoint& p : track.points) {
        if (p.offsetSeconds >= stretch.from && p.offsetSeconds <= stretch.to)
            part.points.push_back(p);
    }
    // The fix before this one may have been cut away, so the first one kept has to open a segment.
    if (!part.points.empty())
        part.points.front().startsSegment = true;
    return part;
}

std::string TempFolder()
{
    const char* tmp = std::getenv("TMPDIR");
    // A relative TMPDIR is passed over, so that the work folder's path does not depend on the
    // current directory.
    return tmp && *tmp == '/' ? tmp : "/tmp";
}

// Removes the private work folder whatever way the run ends.
class WorkFolder {
public:
    WorkFolder()
    {
        std::string pattern = TempFolder() + "/velmor-export-XXXXXX";
        // mkdtemp replaces the X characters in place. When it fails path_ stays empty, which Run
        // takes as a failure and the destructor as nothing to remove.
        if (mkdtemp(pattern.data()))
            path_ = pattern;
    }
    ~WorkFolder()
    {
        std::error_code error;
        if (!path_.empty())
            fs::remove_all(path_, error);
    }
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

} // namespace

std::string TimeLeftText(double seconds)
{
    // Rounding comes before the split: 119.6 s becomes 120 and shows as 2:00, not as 1:60.
    const int s = static_cast<int>(std::lround(seconds));
    return FormatC("%d:%02d", s / 60, s % 60);
}

std::string SidecarPath(const std::string& videoPath)
{
    fs::path path(videoPath);
    return path.replace_extension(".gpx").string();
}

CExportJob::CExportJob(ExportSource source, ExportStretch stretch, ExportChoices choices,
                       std::string outputPath)
    : source_(std::move(source)), stretch_(stretch), choices_(choices),
      outputPath_(Absolute(outputPath))
{
    // ffmpeg runs in the work folder: every path it is given is absolute.
    for (ExportMoment& m : source_.moments) {
        // An empty path marks a file that does not exist and has to stay empty for Present().
        if (m.front.Present())
            m.front.path = Absolute(m.front.path);
        if (m.rear.Present())
            m.rear.path = Absolute(m.rear.path);
    }
    plan_ = PlanExport(source_, stretch_, choices_, outputPath_);
}

void CExportJob::FindSound()
{
    ::FindSound(source_);
    // Sound changes the inputs, the filter graph and the mapped streams, so the plan is built anew
    // rather than patched.
    plan_ = PlanExport(source_, stretch_, choices_, outputPath_);
}

std::string CExportJob::GpxPath() const
{
    return SidecarPath(outputPath_);
}

bool CExportJob::Fail(const std::string& reason)
{
    // The first reason wins; a later failure does not cover up its cause.
    if (error_.empty())
        error_ = reason;
    return false;
}

bool CExportJob::Run(const std::function<void(const ExportProgress&)>& progress)
{
    if (plan_.arguments.empty())
        return Fail("the stretch holds no video");
    // The temporary file lies in the target's folder because rename does not work across file
    // systems. The 4 passed to mkstemps is the length of ".mp4", which it leaves alone.
    std::string part = (fs::path(outputPath_).parent_path() / ".velmor-export-XXXXXX.mp4").string();
    // The name is reserved, then left to ffmpeg to create with the user's usual permissions.
    const int fd = mkstemps(part.data(), 4);
    if (fd < 0)
        return Fail(std::strerror(errno));
    close(fd);
    unlink(part.c_str());
    partPath_ = part;
    // PlanExport puts the output path last. An argument added after it there would be overwritten
    // here.
    plan_.arguments.back() = partPath_;
    const WorkFolder work;
    const bool done = !work.path().empty() && Prepare(work.path()) &&
                      Encode(work.path(), progress) && Finish();
    if (work.path().empty())
        Fail(std::strerror(errno));
    if (!done) {
        std::error_code error;
        fs::remove(partPath_, error);
    }
    done_ = done;
    return done;
}

bool CExportJob::Prepare(const std::string& workFolder)
{
    const fs::path folder(workFolder);
    if (plan_.subtitles &&
        !WriteWhole(folder / kSubtitleFileName,
                    ExportSubtitles(source_, stretch_, choices_.overlay, choices_.speedInKmh,
                                    plan_.width, plan_.height)))
        return Fail(std::strerror(errno));
    if (plan_.insetFrames > 0) {
        const CExportInset inset(source_.track, plan_.insetSize);
        char name[64];
        // Files are numbered from 1 while time counts from 0: at two frames a second, i = 2 is
        // written as inset-00003.ppm and shows the moment one second into the stretch.
        for (int i = 0; i < plan_.insetFrames && !cancelled_; ++i) {
            std::snprintf(name, sizeof name, kInsetFramePattern, i + 1);
            if (!WriteWhole(folder / name,
                            inset.FrameAt(stretch_.from + i / kInsetFramesPerSecond)))
                return Fail(std::strerror(errno));
        }
    }
    return !cancelled_;
}

bool CExportJob::Encode(const std::string& workFolder,
                        const std::function<void(const ExportProgress&)>& progress)
{
    const fs::path log = fs::path(workFolder) / kErrorLogName;
    CChildProcess ffmpeg;
    // The work folder is ffmpeg's current directory, which is what makes the plan's bare subtitle
    // and frame names resolve.
    if (!ffmpeg.Start("ffmpeg", plan_.arguments, workFolder, log.string()))
        return Fail(std::string("ffmpeg: ") + std::strerror(errno));
    const auto started = std::chrono::steady_clock::now();
    const auto onLine = [&](const std::string& line) {
        // ffmpeg's out_time_us (and the older out_time_ms, also in microseconds).
        if (!line.starts_with("out_time_us=") || plan_.seconds <= 0 || !progress)
            return;
        // The 12 skips "out_time_us=". A value of 15000000 in a plan of 60 s is a share of 0.25;
        // if that took 10 s, 30 s are left.
        const double done = static_cast<double>(std::strtoll(line.c_str() + 12, nullptr, 10)) / 1e6;
        ExportProgress shown;
        shown.share = std::clamp(done / plan_.seconds, 0.0, 1.0);
        const double spent =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        // In the first hundredth the pace says too little, so secondsLeft keeps its -1 for
        // unknown.
        if (shown.share > 0.01)
            shown.secondsLeft = spent * (1 - shown.share) / shown.share;
        progress(shown);
    };
    const int status = ffmpeg.Wait(onLine, [this] { return cancelled_.load(); });
    // Tested before the status, so that a run stopped by the user is not reported as an ffmpeg
    // error.
    if (cancelled_)
        return false;
    if (status != 0) {
        const std::string last = LastLogLine(log);
        return Fail(last.empty() ? "ffmpeg failed" : "ffmpeg: " + last);
    }
    return true;
}

bool CExportJob::Finish()
{
    // The last point at which a cancel is heeded; from the rename on the export runs to its end.
    if (cancelled_)
        return false;
    if (std::rename(partPath_.c_str(), outputPath_.c_str()) != 0)
        return Fail(std::strerror(errno));
    std::string error;
    // Video and track are delivered as a pair: if the GPX cannot be written, the video just
    // renamed is removed again.
    if (!WriteRouteFile(GpxPath(), RouteFormat::Gpx, source_.name, TrackOf(source_.track, stretch_),
                        error)) {
        std::error_code ignored;
        fs::remove(outputPath_, ignored);
        return Fail(error);
    }
    return true;
}
