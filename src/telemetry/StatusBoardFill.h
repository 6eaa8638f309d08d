#pragma once

#include "window/PixelGeometry.h"

// The status board's split: the filled part runs from the left edge to
// left + width x percent / 100 (integer division), the rest is unfilled. A percent outside
// 0..100 fills nothing or everything.
struct StatusBoardParts {
    PixelRect filled;
    PixelRect unfilled;
};
StatusBoardParts StatusBoardSplit(const PixelRect& client, int percent);
