/*
 * Scales dialog units to whole pixels.
 */
#include "window/DialogUnits.h"

#include <cmath>

int DluToPixelX(int dlu)
{
    return static_cast<int>(std::lround(dlu * 6.0 / 4.0));
}

int DluToPixelY(int dlu)
{
    return static_cast<int>(std::lround(dlu * 13.0 / 8.0));
}

PixelRect DluRectToPixels(int x, int y, int width, int height)
{
    // With x = 1 and width = 1 the edges fall at 2 and 3, one pixel apart, though DluToPixelX(1)
    // is 2.
    return {DluToPixelX(x), DluToPixelY(y), DluToPixelX(x + width), DluToPixelY(y + height)};
}
