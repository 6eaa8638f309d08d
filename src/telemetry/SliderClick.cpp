/*
 * Scales a click's offset in the channel to the slider's range.
 */
#include "telemetry/SliderClick.h"

#include <algorithm>
#include <cstdint>

int SliderClickPosition(int x, int channelLeft, int channelRight, int clientLeft, int minimum,
                        int maximum)
{
    const int64_t width = int64_t{channelRight} - channelLeft;
    if (width <= 0 || maximum < minimum)
        return minimum;
    const int64_t offset = int64_t{x} - channelLeft - clientLeft;
    // With a channel 100 wide and range 0 to 50, offset 60 gives 30.
    const int64_t position = offset * (int64_t{maximum} - minimum) / width;
    return static_cast<int>(std::clamp<int64_t>(position, minimum, maximum));
}
