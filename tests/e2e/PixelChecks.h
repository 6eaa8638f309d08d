#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

// Pixels of a screen area that differ clearly between two grabs: by more than step, summed over
// the three channels (the default sees a picture change; a small step sees one dark grey give
// way to another).
inline int ChangedPixels(const QImage& before, const QImage& after, const QRect& area,
                         int step = 60)
{
    int changed = 0;
    for (int y = area.top(); y <= area.bottom(); y += 2) {
        for (int x = area.left(); x <= area.right(); x += 2) {
            const QColor a = before.pixelColor(x, y);
            const QColor b = after.pixelColor(x, y);
            changed += std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                           std::abs(a.blue() - b.blue()) > step;
        }
    }
    return changed;
}

// Saturated, bright pixels (the card's test pictures are full of them; the skin has none).
inline int ColourfulPixels(const QImage& image, const QRect& area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); y += 2) {
        for (int x = area.left(); x <= area.right(); x += 2) {
            const QColor c = image.pixelColor(x, y);
            count += c.hsvSaturation() > 150 && c.value() > 150;
        }
    }
    return count;
}

// Sampled pixels in an area (every second row and column), for fractions of it.
inline int SampledPixels(const QRect& area)
{
    return ((area.width() + 1) / 2) * ((area.height() + 1) / 2);
}
