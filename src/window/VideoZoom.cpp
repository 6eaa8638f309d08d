/*
 * Computes wheel zoom, panning and the resulting pixel crop. Each step returns a new value and
 * keeps the part in view inside the picture.
 */
#include "window/VideoZoom.h"

#include <algorithm>
#include <cmath>

namespace {

// The corner keeps the part in view, of size 1 / scale, inside the picture.
double InsidePicture(double corner, double scale)
{
    // Needs a scale of at least 1: below that the upper bound would be negative and std::clamp
    // undefined.
    return std::clamp(corner, 0.0, 1.0 - 1.0 / scale);
}

} // namespace

VideoZoom ZoomedAt(const VideoZoom& zoom, int notches, double x, double y)
{
    const double scale = std::clamp(zoom.scale * std::pow(VideoZoom::kStep, notches),
                                    VideoZoom::kMinScale, VideoZoom::kMaxScale);
    // The picture point under the pointer, taken at the old scale. Going from scale 1 to 2 with x
    // = 0.5, the point is 0.5 and the new left 0.5 - 0.25 = 0.25.
    const double pointX = zoom.left + std::clamp(x, 0.0, 1.0) / zoom.scale;
    const double pointY = zoom.top + std::clamp(y, 0.0, 1.0) / zoom.scale;
    VideoZoom zoomed;
    zoomed.scale = scale;
    zoomed.left = InsidePicture(pointX - std::clamp(x, 0.0, 1.0) / scale, scale);
    zoomed.top = InsidePicture(pointY - std::clamp(y, 0.0, 1.0) / scale, scale);
    return zoomed;
}

VideoZoom Panned(const VideoZoom& zoom, double dx, double dy)
{
    VideoZoom panned = zoom;
    // The corner moves against the drag, and by less the larger the scale.
    panned.left = InsidePicture(zoom.left - dx / zoom.scale, zoom.scale);
    panned.top = InsidePicture(zoom.top - dy / zoom.scale, zoom.scale);
    return panned;
}

VideoCrop CropOf(const VideoZoom& zoom, int width, int height)
{
    if (!zoom.Zoomed() || width <= 0 || height <= 0)
        return {};
    const int shownWidth = std::max(1, static_cast<int>(std::lround(width / zoom.scale)));
    const int shownHeight = std::max(1, static_cast<int>(std::lround(height / zoom.scale)));
    VideoCrop crop;
    crop.left = std::clamp(static_cast<int>(std::lround(zoom.left * width)), 0, width - shownWidth);
    crop.top = std::clamp(static_cast<int>(std::lround(zoom.top * height)), 0, height - shownHeight);
    // Right and bottom take the remainder, so rounding never changes the shown size: width 1920,
    // scale 2 and left 0.25 give 480 + 960 + 480.
    crop.right = width - shownWidth - crop.left;
    crop.bottom = height - shownHeight - crop.top;
    return crop;
}
