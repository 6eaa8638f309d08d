/*
 * Maps a pointer position to a hit on the window's surface, and a hit to a cursor or a changed
 * layout state.
 */
#include "window/SurfaceMouse.h"

#include <algorithm>

SurfaceHit HitTestSurface(int x, int y, int width, int height, const MainWindowLayout& layout)
{
    // Tested first, so the grip wins where a splitter rectangle overlaps it.
    const PixelRect grip{width - kGripSize, height - kGripSize, width, height};
    if (grip.Contains(x, y))
        return SurfaceHit::Grip;
    if (layout.mapSplitterRect.Contains(x, y))
        return SurfaceHit::MapSplitter;
    if (layout.groupSplitterRect.Contains(x, y))
        return SurfaceHit::GroupSplitter;
    if (layout.panelSplitterRect.Contains(x, y))
        return SurfaceHit::PanelSplitter;
    return SurfaceHit::None;
}

SurfaceCursor CursorFor(SurfaceHit hit)
{
    switch (hit) {
    case SurfaceHit::Grip:
        return SurfaceCursor::DiagonalSize;
    case SurfaceHit::MapSplitter:
    case SurfaceHit::GroupSplitter:
        return SurfaceCursor::VerticalSize;
    case SurfaceHit::PanelSplitter:
        return SurfaceCursor::HorizontalSize;
    case SurfaceHit::None:
        break;
    }
    return SurfaceCursor::Arrow;
}

LayoutState DraggedSplitter(const LayoutState& state, SurfaceHit splitter, int x, int y, int width,
                            int height)
{
    LayoutState out = state;
    // The map starts at y = 48, so a drag to y = 288 asks for a height of 240.
    if (splitter == SurfaceHit::MapSplitter)
        out.mapHeight = y - 48;
    else if (splitter == SurfaceHit::GroupSplitter)
        out.groupListHeight = height - y - 74;
    else if (splitter == SurfaceHit::PanelSplitter && width > 0)
        out.rightPanelShare = std::clamp(static_cast<double>(width - x - 10) / width, 0.0, 1.0);
    return out;
}

WindowSize GripResizeSize(int x, int y)
{
    return {std::max(x, kMinWindowWidth), std::max(y, kMinWindowHeight)};
}
