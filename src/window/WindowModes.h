#pragma once

#include "window/PixelGeometry.h"

// Window placements in screen pixels (right and bottom exclusive: right = left + width). The
// window has no frame, so the window size is the client size.

enum class WindowSizeMode { Small, Medium, Large };

// The small and medium sizes are four fifths and seven eighths of the monitor (never below
// 800 x 560), placed an eighth and a ninth of the monitor from its origin; the large size is the
// monitor itself, even when it is smaller than 800 x 560. monitor: the monitor's full rectangle.
PixelRect WindowSizeRect(WindowSizeMode mode, const PixelRect& monitor);

// The full view covers the monitor, one pixel lower when the client area already has the
// monitor's width or height (so that the placement is always a size change).
PixelRect FullViewRect(const PixelRect& monitor, int clientWidth, int clientHeight);

// The window rectangle at start-up moved and grown onto a screen of screenWidth x screenHeight:
// a top or left that is negative or at or beyond the screen's far edge becomes 0 (the size kept),
// the size grows to at least 800 x 560, and a rectangle then wider or higher than the screen
// becomes the screen.
PixelRect FitOntoScreen(const PixelRect& window, int screenWidth, int screenHeight);
