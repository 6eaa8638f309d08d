#pragma once

#include "window/PixelGeometry.h"

#include <vector>

// The main window's shape for a client area of width x height. In the full view it is the whole
// rectangle. Otherwise it is a rectangle with rounded corners of radius 5 (a 10 x 10 corner
// ellipse) whose top-left corner is cut to radius 30 (the circle through the ellipse 0, 0, 60, 60).
// A pixel belongs to the shape when its centre lies inside or on the curves. The shape reaches
// the last column and row of the window (x = width - 1, y = height - 1).
bool InsideWindowShape(int x, int y, int width, int height, bool fullView);

// The same shape as rectangles for a window mask: one band for each run of rows with the same
// span, top to bottom, without overlaps. Empty for an empty window.
std::vector<PixelRect> WindowShapeRects(int width, int height, bool fullView);
