#include "widgets/Edge3D.h"

#include <QPainter>

namespace {
const QColor kLight(227, 227, 227);
const QColor kHighlight(255, 255, 255);
const QColor kShadow(160, 160, 160);
const QColor kDarkShadow(105, 105, 105);
} // namespace

void Draw3dRect(QPainter& painter, const PixelRect& r, QColor topLeft, QColor bottomRight)
{
    const int w = r.Width();
    const int h = r.Height();
    if (w <= 0 || h <= 0)
        return;
    painter.fillRect(r.left, r.top, w - 1, 1, topLeft);
    painter.fillRect(r.left, r.top, 1, h - 1, topLeft);
    painter.fillRect(r.right - 1, r.top, 1, h, bottomRight);
    painter.fillRect(r.left, r.bottom - 1, w, 1, bottomRight);
}

void DrawEdge(QPainter& painter, const PixelRect& rect, Edge edge)
{
    if (edge == Edge::Raised) {
        Draw3dRect(painter, rect, kLight, kDarkShadow);
        Draw3dRect(painter, rect.Inflated(-1), kHighlight, kShadow);
    } else {
        Draw3dRect(painter, rect, kShadow, kHighlight);
        Draw3dRect(painter, rect.Inflated(-1), kDarkShadow, kLight);
    }
}
