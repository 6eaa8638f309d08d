#pragma once

#include "ui/PixelGeometry.h"

#include <cmath>

// Dialog units of the dialog templates as pixels, at the base units 6 x 13: x = dlu * 6 / 4,
// y = dlu * 13 / 8, each edge rounded on its own so that neighbouring controls stay apart.
inline PixelRect DialogUnitsToPixels(int left, int top, int width, int height)
{
    const auto x = [](int dlu) { return static_cast<int>(std::lround(dlu * 6.0 / 4.0)); };
    const auto y = [](int dlu) { return static_cast<int>(std::lround(dlu * 13.0 / 8.0)); };
    return {x(left), y(top), x(left + width), y(top + height)};
}
