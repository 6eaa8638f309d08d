#pragma once

#include "export/ExportChoices.h"
#include "export/ExportSource.h"

#include <cstdint>
#include <string>
#include <vector>

// ffmpeg runs inside a private work folder that holds the subtitle file and the inset frames
// under these fixed names, so that the filter graph never carries a path of the user's.
inline constexpr char kSubtitleFileName[] = "overlay.ass";
inline constexpr char kInsetFramePattern[] = "inset-%05d.ppm";
inline constexpr double kInsetFramesPerSecond = 2.0;

// The part of one moment inside a stretch: from `start` seconds into its files, `seconds` long.
struct ExportPiece {
    const ExportMoment* moment = nullptr;
    double start = 0;
    double seconds = 0;
};

// The moments a stretch touches, each cut to the stretch; empty when the stretch is empty or
// lies outside the recording.
std::vector<ExportPiece> PiecesOf(const ExportSource& source, ExportStretch stretch);

// The layout that can be made: one that needs the rear picture falls back to the front when no
// piece has a rear file, and "rear only" to the front as well.
ExportLayout LayoutFor(const std::vector<ExportPiece>& pieces, ExportLayout wanted);

struct ExportPlan {
    std::vector<std::string> arguments; // ffmpeg's arguments after the program name
    ExportLayout layout = ExportLayout::kFront;
    int width = 0;   // of the exported picture
    int height = 0;
    double seconds = 0;
    bool audio = false;
    bool subtitles = false; // reads kSubtitleFileName from the work folder
    int insetFrames = 0;    // reads that many kInsetFramePattern frames from the work folder
    int insetSize = 0;      // their width and height
};

// The ffmpeg command that writes the stretch of source to outputPath (as MP4, whatever its
// name): a cut of each piece's files (-ss/-t before each input), concatenated per camera, the
// layout as a filter graph, then the inset and the subtitles. An empty argument list when the
// stretch holds no piece.
ExportPlan PlanExport(const ExportSource& source, ExportStretch stretch,
                      const ExportChoices& choices, const std::string& outputPath);


// About how many bytes an export of plan's size and length takes at crf: H.264 at 30 frames a
// second needs about 0.06 bits a pixel at CRF 23 for a camera's busy picture, twice as many
// every 6 steps down; sound adds 128 kbit/s. Only for the user's guidance.
uint64_t ExpectedExportBytes(const ExportPlan& plan, int crf);
