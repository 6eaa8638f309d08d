#pragma once

#include "window/PixelGeometry.h"
#include "window/VideoSurface.h"

#include <optional>

// Where the two video surfaces go inside their backgrounds, and which of them to move: both in
// the normal mode, only the chosen one in the full view.
struct VideoSurfaces {
    PixelRect front;
    PixelRect rear;
    bool moveFront = false;
    bool moveRear = false;
};

// The sunken edge of the video backgrounds in the normal mode, pixels on each side.
constexpr int kVideoEdgeWidth = 2;

// Fits a clip picture of clipWidth x clipHeight into the front background (inside its edge in the
// normal mode) keeping the picture's proportions, centred, in integer arithmetic; the rear surface
// gets the same offsets and the same fitted size along the fitted direction. Without a clip size
// (a width or height of 0 or less) and for an empty front box the surfaces fill their boxes.
// fullViewVideo: the video the full view shows.
VideoSurfaces FitVideos(const PixelRect& frontBackground, const PixelRect& rearBackground,
                        bool fullView, std::optional<VideoSurface> fullViewVideo, int clipWidth,
                        int clipHeight);
