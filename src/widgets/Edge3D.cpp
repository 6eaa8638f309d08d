/*
 * Paints bevels as filled one-pixel strips; DrawEdge nests two such frames, the second one pixel
 * further in.
 */
#include "widgets/Edge3D.h"

#include "widgets/SkinPalette.h"

#include <QPainter>

void Draw3dRect(QPainter& painter, const PixelRect& r, QColor topLeft, QColor bottomRight)
{
    const int w = r.Width();
    const int h = r.Height();
    // An empty rect would otherwise still get strips, since two of them have a fixed thickness of
    // 1.
    if (w <= 0 || h <= 0)
        return;
    painter.fillRect(r.left, r.top, w - 1, 1, topLeft);
    painter.fillRect(r.left, r.top, 1, h - 1, topLeft);
    // Right and bottom are exclusive: with right = 10 the strip lies at x = 9.
    painter.fillRect(r.right - 1, r.top, 1, h, bottomRight);
    painter.fillRect(r.left, r.bottom - 1, w, 1, bottomRight);
}

void DrawEdge(QPainter& painter, const PixelRect& rect, Edge edge)
{
    const QPalette& p = SkinPalette();
    const QColor light = p.color(QPalette::Light), midlight = p.color(QPalette::Midlight);
    const QColor dark = p.color(QPalette::Dark), shadow = p.color(QPalette::Shadow);
    if (edge == Edge::Raised) {
        Draw3dRect(painter, rect, midlight, shadow);
        Draw3dRect(painter, rect.Inflated(-1), light, dark);
    } else {
        Draw3dRect(painter, rect, dark, light);
        Draw3dRect(painter, rect.Inflated(-1), shadow, midlight);
    }
}
