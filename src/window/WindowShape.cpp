/*
 * Decides which pixels belong to the window's rounded outline and turns them into rectangles. The
 * point test combines four small corners with a larger top-left arc; the rectangle builder runs it
 * along each row from both ends and merges equal rows.
 */
#include "window/WindowShape.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int kCornerEllipse = 10;
constexpr int kTopLeftRadius = 30;

// Coordinates are doubled so that pixel centres (2x + 1) stay integers.
bool InsideRoundedRect(int x, int y, int width, int height)
{
    // Capping at the window's size keeps the clamp bounds below in order.
    const int64_t ew = std::min(kCornerEllipse, width);
    const int64_t eh = std::min(kCornerEllipse, height);
    if (ew < 2 || eh < 2)
        return true;
    const int64_t cx = 2 * int64_t{x} + 1;
    const int64_t cy = 2 * int64_t{y} + 1;
    // Distance to the nearest corner centre in doubled units, 0 along the straight edges.
    const int64_t dx = cx - std::clamp<int64_t>(cx, ew, 2 * int64_t{width} - ew);
    const int64_t dy = cy - std::clamp<int64_t>(cy, eh, 2 * int64_t{height} - eh);
    // The ellipse equation without division. For pixel (0, 0) with both axes 10, dx and dy are -9,
    // and 81 + 81 > 100 puts it outside.
    return dx * dx * eh * eh + dy * dy * ew * ew <= ew * ew * eh * eh;
}

bool InsideTopLeftCorner(int x, int y)
{
    if (x >= kTopLeftRadius || y >= kTopLeftRadius)
        return true;
    const int dx = 2 * x + 1 - 2 * kTopLeftRadius;
    const int dy = 2 * y + 1 - 2 * kTopLeftRadius;
    // Pixel (8, 8) gives 2 * 43 * 43 = 3698 > 3600, outside; (9, 9) gives 3362, inside.
    return dx * dx + dy * dy <= 4 * kTopLeftRadius * kTopLeftRadius;
}

} // namespace

bool InsideWindowShape(int x, int y, int width, int height, bool fullView)
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return false;
    if (fullView)
        return true;
    return InsideRoundedRect(x, y, width, height) && InsideTopLeftCorner(x, y);
}

std::vector<PixelRect> WindowShapeRects(int width, int height, bool fullView)
{
    std::vector<PixelRect> bands;
    for (int y = 0; y < height; ++y) {
        int left = 0;
        // Scanning inwards from both ends is enough because the shape has no gaps within a row.
        while (left < width && !InsideWindowShape(left, y, width, height, fullView))
            ++left;
        int right = width;
        while (right > left && !InsideWindowShape(right - 1, y, width, height, fullView))
            --right;
        if (left == right)
            continue;
        PixelRect* last = bands.empty() ? nullptr : &bands.back();
        // Only a directly adjoining band with the same span grows; otherwise a new one starts.
        if (last && last->bottom == y && last->left == left && last->right == right)
            last->bottom = y + 1;
        else
            bands.push_back({left, y, right, y + 1});
    }
    return bands;
}
