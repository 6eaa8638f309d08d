#pragma once

#include "window/PixelGeometry.h"

#include <QColor>

class QPainter;

// The classic 3-D frames of the skinned controls.

// A one-pixel frame inside rect: top and left edges in topLeft, bottom and right edges in
// bottomRight (which also owns the top-right and bottom-left corners).
void Draw3dRect(QPainter& painter, const PixelRect& rect, QColor topLeft, QColor bottomRight);

// A two-pixel raised or sunken edge inside rect (outer and inner border), in the light,
// midlight, dark and shadow colours of the skin's dark palette.
enum class Edge { Raised, Sunken };
void DrawEdge(QPainter& painter, const PixelRect& rect, Edge edge);
