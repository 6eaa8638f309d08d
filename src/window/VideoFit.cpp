/*
 * Shrinks the front video box to the clip's proportions and carries the same shift and size over
 * to the rear one, then tells the caller which surfaces to move.
 */
#include "window/VideoFit.h"

#include <cstdint>

namespace {

void Fit(PixelRect& a, PixelRect& b, int clipWidth, int clipHeight)
{
    const int64_t wa = a.Width();
    const int64_t ha = a.Height();
    // Comparing cross products finds the tighter direction without rounding. A 400 x 300 box and a
    // 1920 x 1080 clip give 432000 < 576000, so the height becomes 225 and the top moves down by
    // 37.
    const int64_t p = wa * clipHeight;
    const int64_t q = ha * clipWidth;
    if (p < q) {
        const int nh = static_cast<int>(p / clipWidth);
        const int off = static_cast<int>((ha - nh) / 2);
        a.top += off;
        a.bottom = a.top + nh;
        b.top += off;
        b.bottom = b.top + nh;
    } else if (q < p) {
        const int nw = static_cast<int>(q / clipHeight);
        const int off = static_cast<int>((wa - nw) / 2);
        a.left += off;
        a.right = a.left + nw;
        b.left += off;
        b.right = b.left + nw;
    }
}

} // namespace

VideoSurfaces FitVideos(const PixelRect& frontBackground, const PixelRect& rearBackground,
                        bool fullView, std::optional<VideoSurface> fullViewVideo, int clipWidth,
                        int clipHeight)
{
    const int edge = fullView ? 0 : kVideoEdgeWidth;
    VideoSurfaces out;
    out.front = frontBackground.Inflated(-edge).Ordered();
    out.rear = rearBackground.Inflated(-edge).Ordered();
    // Fit divides by the clip's size, so neither side may be 0.
    if (clipWidth > 0 && clipHeight > 0 && !out.front.IsEmpty())
        Fit(out.front, out.rear, clipWidth, clipHeight);
    // With no video chosen, the full view moves neither surface.
    out.moveFront = !fullView || fullViewVideo == VideoSurface::Front;
    out.moveRear = !fullView || fullViewVideo == VideoSurface::Rear;
    return out;
}
