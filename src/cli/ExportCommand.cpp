/*
 * Cuts the stretch between two clock times out of a recording and exports it as a video. The
 * command line is checked first, then the source is loaded and searched for a recording that holds
 * both times, and its clips and sound go to an export job. While the job runs, signals reach it
 * through a global pointer and its progress goes to standard error. The paths of the results are
 * printed to standard output only after success.
 */
#include "cli/ExportCommand.h"

#include "cli/CliCommand.h"
#include "cli/CliText.h"
#include "cli/SourceLoad.h"
#include "cli/StretchTime.h"
#include "export/ExportJob.h"
#include "export/ExportSourceRead.h"

#include <atomic>
#include <charconv>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {

// The export that an interrupt (Ctrl+C) or a termination request cancels, so that it leaves no
// partial file behind.
std::atomic<CExportJob*> interruptible{nullptr};

// Only asks the job to stop; Run then returns and the normal path reports the cancellation.
// Without a registered job the signal does nothing.
extern "C" void CancelExport(int)
{
    if (CExportJob* job = interruptible.load())
        job->Cancel();
}

// Ties the signal handlers to one job for the length of a scope. The job must outlive this object,
// and just one may exist at a time, since the pointer is global.
class CancelOnSignals {
public:
    explicit CancelOnSignals(CExportJob& job)
    {
        // Set before the handlers are installed, so that the first signal already finds the job.
        interruptible = &job;
        // The flags stay zero, so a system call that a signal interrupts may return early instead
        // of being restarted.
        struct sigaction action {};
        action.sa_handler = CancelExport;
        sigemptyset(&action.sa_mask);
        for (const int signal : {SIGINT, SIGTERM, SIGHUP})
            sigaction(signal, &action, nullptr);
    }
    ~CancelOnSignals()
    {
        // The default action comes back before the pointer is cleared. In the other order, a
        // signal between the two steps would be swallowed by a handler with no job.
        for (const int signal : {SIGINT, SIGTERM, SIGHUP})
            std::signal(signal, SIG_DFL);
        interruptible = nullptr;
    }
    CancelOnSignals(const CancelOnSignals&) = delete;
    CancelOnSignals& operator=(const CancelOnSignals&) = delete;
};

constexpr char kUsage[] =
    "usage: velmor-clips export --from TIME --to TIME [--layout front|rear|side-by-side|pip]\n"
    "                           [--overlay time,speed,position,g] [--inset] [--mirror-rear]\n"
    "                           [--crf N] OUT.mp4 PATH\n"
    "TIME: \"YYYY-MM-DD HH:MM:SS\" or \"HH:MM:SS\" (the camera's clock as the lists show it)\n";

int Usage(const std::string& problem = {})
{
    if (!problem.empty())
        std::fprintf(stderr, "velmor-clips: export: %s\n", SafeText(problem).c_str());
    std::fputs(kUsage, stderr);
    return kExitUsage;
}

struct ExportArguments {
    std::string from;
    std::string to;
    ExportChoices choices;
    std::string output;
    std::string path;
};

bool ParseLayout(const std::string& text, ExportLayout& layout)
{
    static const std::pair<const char*, ExportLayout> kNames[] = {
        {"front", ExportLayout::kFront},
        {"rear", ExportLayout::kRear},
        {"side-by-side", ExportLayout::kSideBySide},
        {"pip", ExportLayout::kPictureInPicture}};
    for (const auto& [name, value] : kNames) {
        if (text == name) {
            layout = value;
            return true;
        }
    }
    return false;
}

// Reads a comma-separated list. "time,g" gives "time" up to the comma at 4, then "g" from 5 to the
// end. An empty item is skipped, as after the comma of "time,", but a wholly empty text is an
// error.
bool ParseOverlay(const std::string& text, ExportOverlay& overlay)
{
    // Starts from nothing, so a repeated option replaces the earlier list instead of adding to it.
    overlay = {false, false, false, false};
    size_t start = 0;
    // The limit is inclusive so that an empty text still gets one pass, the one that rejects it.
    while (start <= text.size()) {
        const size_t comma = std::min(text.find(',', start), text.size());
        const std::string item = text.substr(start, comma - start);
        if (item == "time")
            overlay.time = true;
        else if (item == "speed")
            overlay.speed = true;
        else if (item == "position")
            overlay.position = true;
        else if (item == "g")
            overlay.gValues = true;
        else if (!item.empty() || text.empty())
            return false;
        start = comma + 1;
    }
    return true;
}

// The whole text must be a number: "23" is taken, while "23x" and "52" are refused.
bool ParseCrf(const std::string& text, int& crf)
{
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, crf);
    return error == std::errc() && at == end && crf >= 0 && crf <= 51;
}

// Empty when args are a valid command line, else what is wrong.
std::string ParseArguments(const std::vector<std::string>& args, ExportArguments& parsed)
{
    // Nothing is burnt in unless the command line asks for it.
    parsed.choices.overlay = {false, false, false, false};
    std::vector<std::string> plain;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // An option that needs a value but stands last matches none of its branches and ends up as
        // an unknown option.
        const bool hasValue = i + 1 < args.size();
        if (a == "--from" && hasValue)
            parsed.from = args[++i];
        else if (a == "--to" && hasValue)
            parsed.to = args[++i];
        else if (a == "--layout" && hasValue) {
            // The index has moved on to the value by now, so the message names the value and not
            // the option.
            if (!ParseLayout(args[++i], parsed.choices.layout))
                return "unknown layout '" + args[i] + "'";
        } else if (a == "--overlay" && hasValue) {
            if (!ParseOverlay(args[++i], parsed.choices.overlay))
                return "unknown overlay '" + args[i] + "'";
        } else if (a == "--inset")
            parsed.choices.inset = true;
        else if (a == "--mirror-rear")
            parsed.choices.mirrorRear = true;
        else if (a == "--crf" && hasValue) {
            if (!ParseCrf(args[++i], parsed.choices.crf))
                return "the CRF is a number from 0 to 51";
        } else if (a.starts_with("-") && a != "-")
            return "unknown option '" + a + "'";
        else
            plain.push_back(a);
    }
    if (parsed.from.empty() || parsed.to.empty())
        return "--from and --to are needed";
    // Plain arguments are told apart by position alone: the output comes first, the source second.
    if (plain.size() != 2)
        return "OUT.mp4 and PATH are needed";
    parsed.output = plain[0];
    parsed.path = plain[1];
    return {};
}

struct FoundStretch {
    int group = -1;
    ExportStretch stretch;
};

// The recording of library that holds both times; a message when there is none.
std::string FindStretch(const CClipLibrary& library, const ClockText& from, const ClockText& to,
                        FoundStretch& found)
{
    // Remembers that some recording held both times in the wrong order, so that the final message
    // can say so. The search goes on, since a later recording may still fit.
    bool reversed = false;
    for (size_t g = 0; g < library.Groups().size(); ++g) {
        const RecordingTrack track = library.GroupTrack(static_cast<int>(g));
        // A start time of 0 gives nothing to compare the clock times with.
        if (track.startTime == 0)
            continue;
        // Rounded up so that the last second begun still counts: a start of 1000 and a length of
        // 59.4 s give an end of 1060.
        const int64_t end = track.startTime + static_cast<int64_t>(std::ceil(track.totalSeconds));
        // A time without a date may fall on the day the recording starts or the day it ends.
        for (const int64_t day : {track.startTime, end}) {
            // For a recording from 23:50 to 00:10, "00:02:00" and "00:05:00" lie before the start
            // when put on the first day, and inside it on the second.
            const int64_t a = ClockSeconds(from, day);
            const int64_t b = ClockSeconds(to, day);
            const bool inside = a >= track.startTime && a <= end && b >= track.startTime && b <= end;
            // Equal times count as reversed too, since the stretch would be empty.
            if (inside && b <= a)
                reversed = true;
            if (!inside || b <= a)
                continue;
            found.group = static_cast<int>(g);
            // The stretch is in seconds from the recording's start. With the start at 1000 and a
            // length of 59.4, the times 1010 and 1060 give 10 and 59.4: the cap takes back what
            // the rounding of the end added.
            found.stretch = {static_cast<double>(a - track.startTime),
                             std::min(static_cast<double>(b - track.startTime), track.totalSeconds)};
            return {};
        }
    }
    return reversed ? "the stretch ends before it starts"
                    : "no recording holds both times";
}

// Progress on standard error: one line per 10 % on a pipe, one rewritten line on a terminal.
class ProgressLine {
public:
    ProgressLine() : terminal_(isatty(2) != 0) {}
    void Show(const ExportProgress& progress)
    {
        const int percent = static_cast<int>(progress.share * 100);
        // On a pipe a line appears only when the tens digit changes: after 27, 34 is printed and
        // 38 is not. The initial -1 divided by 10 is 0, so values below 10 stay silent there,
        // while a terminal shows 0 as well.
        if (percent == shown_ || (!terminal_ && percent / 10 == shown_ / 10))
            return;
        shown_ = percent;
        // A negative number of seconds means no estimate, and the line then leaves it out.
        const std::string left =
            progress.secondsLeft >= 0 ? ", " + TimeLeftText(progress.secondsLeft) + " left" : "";
        // The carriage return goes back to the line's start, and the escape sequence clears what a
        // longer earlier line left behind.
        std::fprintf(stderr, "%sexporting: %d%%%s%s", terminal_ ? "\r" : "", percent, left.c_str(),
                     terminal_ ? "\033[K" : "\n");
    }
    void End()
    {
        // The rewritten line has no line break of its own; without this one, the next message
        // would continue on it.
        if (terminal_ && shown_ >= 0)
            std::fputc('\n', stderr);
    }

private:
    bool terminal_;
    int shown_ = -1;
};

} // namespace

int RunExportCommand(const std::vector<std::string>& args, const ClockOffset& clock)
{
    ExportArguments parsed;
    if (const std::string problem = ParseArguments(args, parsed); !problem.empty())
        return Usage(problem);
    const std::optional<ClockText> from = ParseClockText(parsed.from);
    const std::optional<ClockText> to = ParseClockText(parsed.to);
    // Names the first time that can't be read: when FROM is good, TO must be the bad one.
    if (!from || !to)
        return Usage("a time is \"YYYY-MM-DD HH:MM:SS\" or \"HH:MM:SS\", not '" +
                     (from ? parsed.to : parsed.from) + "'");
    CClipLibrary library;
    library.SetClock(clock);
    int filesSeen = 0;
    if (const int exit = LoadSourceLikeViewer(parsed.path, library, filesSeen); exit != kExitOk)
        return exit;
    FoundStretch found;
    if (const std::string problem = FindStretch(library, *from, *to, found); !problem.empty()) {
        std::fprintf(stderr, "velmor-clips: export: %s: %s\n", SafeText(parsed.path).c_str(),
                     problem.c_str());
        return kExitUsage;
    }
    ExportSource source = ReadExportSource(library, found.group);
    // Has to come before the job is built, because the source is moved into it.
    FindSound(source);
    CExportJob job(std::move(source), found.stretch, parsed.choices, parsed.output);
    ProgressLine line;
    bool done = false;
    {
        // The inner scope gives the signals back their default action as soon as Run returns,
        // before anything is reported.
        const CancelOnSignals cancelling(job);
        done = job.Run([&line](const ExportProgress& p) { line.Show(p); });
    }
    line.End();
    if (!done)
        return ReportFailure(parsed.output, job.Cancelled() ? "cancelled" : job.Error());
    // SafeText escapes line breaks, so a script reading standard output gets exactly two lines,
    // video first.
    std::printf("%s\n%s\n", SafeText(job.OutputPath()).c_str(), SafeText(job.GpxPath()).c_str());
    return kExitOk;
}
