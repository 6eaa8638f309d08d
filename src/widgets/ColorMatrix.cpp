/*
 * Recolours images by multiplying each pixel with a 5 x 5 matrix, whose fifth row adds a constant
 * to each component.
 */
#include "widgets/ColorMatrix.h"

#include <algorithm>
#include <cmath>

const ColorMatrix kHotMatrix = {{
    {1.05f, 0, 0, 0, 0},
    {0, 1.05f, 0, 0, 0},
    {0, 0, 1.05f, 0, 0},
    {0, 0, 0, 1, 0},
    {0.05f, 0.05f, 0.05f, 0, 1},
}};

// The three colour columns are equal, so red, green and blue come out the same; the weights add up
// to 1, so white stays white.
const ColorMatrix kGreyMatrix = {{
    {0.3f, 0.3f, 0.3f, 0, 0},
    {0.59f, 0.59f, 0.59f, 0, 0},
    {0.11f, 0.11f, 0.11f, 0, 0},
    {0, 0, 0, 1, 0},
    {0, 0, 0, 0, 1},
}};

QImage ApplyColorMatrix(const QImage& image, const ColorMatrix& m)
{
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const float in[5] = {qRed(line[x]) / 255.f, qGreen(line[x]) / 255.f,
                                 qBlue(line[x]) / 255.f, qAlpha(line[x]) / 255.f, 1.f};
            int result[4];
            for (int col = 0; col < 4; ++col) {
                float v = 0;
                for (int row = 0; row < 5; ++row)
                    v += in[row] * m[row][col];
                // With kHotMatrix a red of 100 gives 100 x 1.05 + 12.75 = 117.75, stored as 118; a
                // red of 255 is clamped to 255.
                result[col] = static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
            }
            line[x] = qRgba(result[0], result[1], result[2], result[3]);
        }
    }
    return out;
}
