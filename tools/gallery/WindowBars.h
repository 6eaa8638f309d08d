#pragma once

#include <QImage>

// The top and the bottom bar of the main window at a given width, built from the real widgets
// at the places the window gives them and grabbed as they draw themselves.

// Logo, glow title, GPS indicator, compass, speed read-out, size and caption buttons; 80 high.
QImage RenderTopBar(int width);
// File, transport, sound and feature buttons, the volume slider and the resize grip, as at the
// bottom of a window whose client height is 60.
QImage RenderBottomBar(int width);
