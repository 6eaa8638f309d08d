#pragma once

#include <QString>

class QPainter;

// Large text drawn as an outlined, glowing, gradient-filled shape onto a surface whose
// background the caller has painted. The gradients are anchored to the surface's coordinates,
// not to the text. The text is laid out from the top-left corner of its origin; each "\n"
// starts a new line. At most 127 characters are drawn. Each returns true.

// The window title: a heavy face at (50, 4), dark blue with a white sheen and a dark halo.
bool DrawGlowTitle(QPainter& surface, const QString& text, int emSize);
// The speed read-out: amber to red with an orange halo.
bool DrawGlowSpeed(QPainter& surface, const QString& text, int x, int y, int emSize);
// The count on the video surface: light blue with a blue halo, at x = 10.
bool DrawGlowVideo(QPainter& surface, const QString& text, int y, int emSize);
