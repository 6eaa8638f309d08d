#pragma once

#include <QPoint>
#include <QRect>
#include <QString>

class QPainter;

// Large text drawn as an outlined, glowing, gradient-filled shape onto a surface whose
// background the caller has painted. The gradients are anchored to the surface's coordinates,
// not to the text. The text is laid out from the top-left corner of its origin; each "\n"
// starts a new line. At most 127 characters are drawn. Each returns true.

// Where DrawGlowTitle lays out its text. The window's title, "              PC Viewer" (leading
// blanks) at size 24 in the heavy face, then starts, halo included, at x = 171: four pixels
// right of the logo, which stands at (13, 4), 154 x 65, and ends at x = 167. The blanks of the
// substitute face are narrow, so the origin lies further right than the blanks alone need.
inline constexpr QPoint kGlowTitleOrigin(76, 4);

// The window title: a heavy face at kGlowTitleOrigin, dark blue with a white sheen and a dark
// halo. The window paints its title with this, from its paint handler, in the normal mode.
bool DrawGlowTitle(QPainter& surface, const QString& text, int emSize);
// Every pixel DrawGlowTitle may touch, halo included: a repaint elsewhere can skip the title.
QRect GlowTitleBounds(const QString& text, int emSize);
// The speed read-out: amber to red with an orange halo.
bool DrawGlowSpeed(QPainter& surface, const QString& text, int x, int y, int emSize);
// The count on the video surface: light blue with a blue halo, at x = 10.
bool DrawGlowVideo(QPainter& surface, const QString& text, int y, int emSize);
