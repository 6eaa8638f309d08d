#pragma once

#include <optional>

// The compass frame for a heading in degrees (any int, also above 360 or negative) with
// frameCount heading-up frames, frame k showing north turned (k - 1) x 360 / 8 degrees
// clockwise: the nearest multiple of 45 degrees of the turn (a remainder of 22 rounds down, 23
// up), as a 1-based frame index. No frame (nullopt) when there are no frames or the index
// would lie beyond them.
std::optional<unsigned> CompassFrameFor(int headingDegrees, unsigned frameCount);
