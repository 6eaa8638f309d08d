#pragma once

#include "window/PixelGeometry.h"

// Dialog units of the window templates as pixels at the base units 6 x 13 (one horizontal unit is
// a quarter of the base width, one vertical unit an eighth of the base height), rounded to the
// nearest pixel, halves away from zero.
int DluToPixelX(int dlu);
int DluToPixelY(int dlu);

// A template rectangle (x, y, width, height in dialog units) in pixels. Each edge is converted on
// its own, so the pixel size can differ from the converted width and height.
PixelRect DluRectToPixels(int x, int y, int width, int height);
