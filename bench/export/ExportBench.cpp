// The video export against the plain ffmpeg command line doing the same work: velmor-clips
// export of a stretch of the demo card (card loaded, files probed, overlay and inset written,
// ffmpeg run, GPX written) timed end to end, then ffmpeg alone with the very arguments the plan
// gives, in a folder holding the same subtitle script and inset frames (written beforehand, not
// timed). Prints the median wall times of each and their ratio.
//
//   velmor-bench-export CARD VELMOR_CLIPS [RUNS]
#include "export/ExportInset.h"
#include "export/ExportPlan.h"
#include "export/ExportSourceRead.h"
#include "export/ExportSubtitles.h"
#include "library/ClipLibrary.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The stretch measured: recording 2 of the demo card from 10:31:25 to 10:32:05 (40 s across two
// clip boundaries, front and rear side by side, everything burnt in, the inset drawn).
constexpr int kGroup = 1;
constexpr double kFrom = 5;
constexpr double kTo = 45;

std::string Quote(const std::string& text)
{
    std::string quoted = "'";
    for (const char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

double Seconds(const std::string& command)
{
    const auto start = std::chrono::steady_clock::now();
    if (std::system(command.c_str()) != 0) {
        std::fprintf(stderr, "failed: %s\n", command.c_str());
        std::exit(1);
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void Write(const fs::path& path, const std::string& content)
{
    std::ofstream(path, std::ios::binary) << content;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: velmor-bench-export CARD VELMOR_CLIPS [RUNS]\n");
        return 2;
    }
    const std::string card = fs::absolute(argv[1]).string();
    const std::string clips = fs::absolute(argv[2]).string();
    const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 5;
    const fs::path work = fs::temp_directory_path() / "velmor-export-bench";
    fs::remove_all(work);
    fs::create_directories(work / "plain");

    CClipLibrary library;
    library.LoadSource(card, "");
    ExportSource source = ReadExportSource(library, kGroup);
    FindSound(source);
    ExportChoices choices;
    choices.layout = ExportLayout::kSideBySide;
    choices.overlay = {true, true, true, true};
    choices.inset = true;
    const ExportStretch stretch{kFrom, kTo};
    const ExportPlan plan = PlanExport(source, stretch, choices, (work / "plain.mp4").string());
    Write(work / "plain" / kSubtitleFileName,
          ExportSubtitles(source, stretch, choices.overlay, true, plan.width, plan.height));
    const CExportInset inset(source.track, plan.insetSize);
    for (int i = 0; i < plan.insetFrames; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, kInsetFramePattern, i + 1);
        Write(work / "plain" / name, inset.FrameAt(kFrom + i / kInsetFramesPerSecond));
    }
    std::string plain = "cd ";
    plain += Quote((work / "plain").string());
    plain += " && ffmpeg";
    for (const std::string& argument : plan.arguments) {
        plain += ' ';
        plain += Quote(argument);
    }
    plain += " >/dev/null";
    std::string ours = Quote(clips);
    ours += " export --from 10:31:25 --to 10:32:05 --layout side-by-side "
            "--overlay time,speed,position,g --inset ";
    ours += Quote((work / "ours.mp4").string());
    ours += " ";
    ours += Quote(card);
    ours += " >/dev/null 2>&1";
    std::printf("plain: %s\n\n", plain.c_str());
    std::vector<double> oursTimes;
    std::vector<double> plainTimes;
    for (int i = 0; i < runs; ++i) {
        oursTimes.push_back(Seconds(ours));
        plainTimes.push_back(Seconds(plain));
        std::printf("run %d: velmor-clips export %.2f s, ffmpeg %.2f s\n", i + 1, oursTimes.back(),
                    plainTimes.back());
    }
    const double a = Median(oursTimes);
    const double b = Median(plainTimes);
    std::printf("\nmedian of %d: velmor-clips export %.2f s, plain ffmpeg %.2f s, ratio %.3f\n", runs,
                a, b, a / b);
    fs::remove_all(work);
    return 0;
}
