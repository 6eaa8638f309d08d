/*
 * Finds a pixel size for a wanted line height by measuring every size from 1 up to that height.
 */
#include "widgets/CellHeightFont.h"

#include <QFontMetricsF>
#include <cmath>

QFont FontWithCellHeight(const QString& family, int cellHeight)
{
    QFont font(family);
    font.setStyleHint(QFont::SansSerif);
    font.setWeight(QFont::Normal);
    int best = 1;
    double bestError = INFINITY;
    for (int pixels = 1; pixels <= cellHeight; ++pixels) {
        font.setPixelSize(pixels);
        const double error = std::abs(QFontMetricsF(font).height() - cellHeight);
        // Strictly less, so a tie keeps the smaller size.
        if (error < bestError) {
            best = pixels;
            bestError = error;
        }
    }
    // A cellHeight below 1 skips the loop and gives 1 pixel.
    font.setPixelSize(best);
    return font;
}
