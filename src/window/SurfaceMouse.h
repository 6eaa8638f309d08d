#pragma once

#include "window/WindowLayout.h"

// What a point on the window's own surface (not on a child control) touches, in the order of
// precedence: the resize grip square in the bottom-right corner, then the map, group and panel
// splitters.
enum class SurfaceHit { None, Grip, MapSplitter, GroupSplitter, PanelSplitter };

enum class SurfaceCursor { Arrow, DiagonalSize, VerticalSize, HorizontalSize };

struct WindowSize {
    int width = 0;
    int height = 0;
    bool operator==(const WindowSize&) const = default;
};

constexpr int kGripSize = 20;
constexpr int kMinWindowWidth = 800;
constexpr int kMinWindowHeight = 560;

SurfaceHit HitTestSurface(int x, int y, int width, int height, const MainWindowLayout& layout);

// The cursor over a hit (also while dragging it): diagonal for the grip, vertical for the map and
// group splitters, horizontal for the panel splitter, else the arrow.
SurfaceCursor CursorFor(SurfaceHit hit);

// The state after dragging a splitter to (x, y) in a client area of width x height. Only the
// dragged splitter's value changes; the layout clamps it, which makes the 20-pixel stops. The
// panel splitter keeps the right column's share of the width (0..1), so that the column grows
// and shrinks with the window afterwards.
LayoutState DraggedSplitter(const LayoutState& state, SurfaceHit splitter, int x, int y, int width,
                            int height);

// The window size for the grip dragged to (x, y): never below 800 x 560.
WindowSize GripResizeSize(int x, int y);
