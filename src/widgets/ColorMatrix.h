#pragma once

#include <QImage>
#include <array>

// A 5 x 5 colour matrix: the row vector (r, g, b, a, 1) with components 0..1 times the matrix.
using ColorMatrix = std::array<std::array<float, 5>, 5>;

// Brighter "hot" rendering: every colour component x 1.05 + 0.05.
extern const ColorMatrix kHotMatrix;
// Grey rendering: luminance 0.3 r + 0.59 g + 0.11 b, alpha unchanged.
extern const ColorMatrix kGreyMatrix;

// Applies the matrix to every pixel's non-premultiplied colour, clamping each result to 0..1, so a
// transparent pixel stays transparent whatever the matrix adds. Returns an ARGB32 image.
QImage ApplyColorMatrix(const QImage& image, const ColorMatrix& matrix);
