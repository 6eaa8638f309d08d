/*
 * Converts a heading into a frame index through eighth turns.
 */
#include "telemetry/CompassFrame.h"

#include <cstdint>

std::optional<unsigned> CompassFrameFor(int headingDegrees, unsigned frameCount)
{
    if (frameCount == 0)
        return std::nullopt;
    const int64_t turn = ((360 - int64_t{headingDegrees}) % 360 + 360) % 360;
    int64_t step = turn / 45;
    if (turn - 45 * step > 22)
        ++step;
    // Heading 1 is turn 359, rounds up to step 8 and, with 8 frames, wraps to frame 1.
    const int64_t index = step % frameCount + 1;
    if (index > frameCount)
        return std::nullopt;
    return static_cast<unsigned>(index);
}
