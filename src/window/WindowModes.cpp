/*
 * Computes window rectangles from a monitor or screen size: the three chosen sizes, the full view
 * and the corrected start-up placement.
 */
#include "window/WindowModes.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int kMinWidth = 800;
constexpr int kMinHeight = 560;

// numerator / denominator of value, the product formed first.
int Share(int value, int numerator, int denominator)
{
    // Multiplying first in 64 bits avoids overflow and loses only the final fraction.
    return static_cast<int>(int64_t{value} * numerator / denominator);
}

PixelRect Placed(int left, int top, int width, int height)
{
    return {left, top, left + width, top + height};
}

} // namespace

PixelRect WindowSizeRect(WindowSizeMode mode, const PixelRect& monitor)
{
    const int wm = monitor.Width();
    const int hm = monitor.Height();
    switch (mode) {
    case WindowSizeMode::Small:
        // On a 1920 x 1080 monitor at the origin this is 1536 x 864 at (240, 135).
        return Placed(monitor.left + wm / 8, monitor.top + hm / 8,
                      std::max(Share(wm, 4, 5), kMinWidth), std::max(Share(hm, 4, 5), kMinHeight));
    case WindowSizeMode::Medium:
        return Placed(monitor.left + wm / 9, monitor.top + hm / 9,
                      std::max(Share(wm, 7, 8), kMinWidth), std::max(Share(hm, 7, 8), kMinHeight));
    case WindowSizeMode::Large:
        break;
    }
    return monitor;
}

PixelRect FullViewRect(const PixelRect& monitor, int clientWidth, int clientHeight)
{
    PixelRect out = monitor;
    // One matching dimension is enough to shorten the rectangle by a pixel.
    if (monitor.Width() == clientWidth || monitor.Height() == clientHeight)
        out.bottom -= 1;
    return out;
}

PixelRect FitOntoScreen(const PixelRect& window, int screenWidth, int screenHeight)
{
    PixelRect r = window;
    // Offset moves both edges, so the size survives the move to 0.
    if (r.top < 0 || r.top >= screenHeight)
        r = r.Offset(0, -r.top);
    if (r.left < 0 || r.left >= screenWidth)
        r = r.Offset(-r.left, 0);
    if (r.Width() < kMinWidth)
        r.right = r.left + kMinWidth;
    if (r.Height() < kMinHeight)
        r.bottom = r.top + kMinHeight;
    // Must come last, because growing to the minimum can itself exceed a small screen, which then
    // replaces the whole rectangle.
    if (r.Width() > screenWidth || r.Height() > screenHeight)
        r = {0, 0, screenWidth, screenHeight};
    return r;
}
