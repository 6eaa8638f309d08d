/*
 * Holds the playback rates with their labels, and the arithmetic for row limits and label size.
 */
#include "playback/SpeedTable.h"

#include <algorithm>

// kNormalSpeedRow indexes this list, so 1.0 must stay at index 7 when rows change.
const std::array<SpeedStep, kSpeedRows> kSpeedSteps = {{
    {0.3, "0.3 X"}, {0.4, "0.4 X"}, {0.5, "0.5 X"}, {0.6, "0.6 X"}, {0.7, "0.7 X"},
    {0.8, "0.8 X"}, {0.9, "0.9 X"}, {1.0, "1.0 X"}, {1.2, "1.2 X"}, {1.4, "1.4 X"},
    {1.6, "1.6 X"}, {1.8, "1.8 X"}, {2.0, "2.0 X"}, {2.4, "2.4 X"}, {2.8, "2.8 X"},
    {3.2, "3.2 X"}, {3.6, "3.6 X"}, {4.0, "4.0 X"},
}};

int ClampSpeedRow(int row)
{
    return std::clamp(row, 0, kSpeedRows - 1);
}

int MarqueeSize(int pictureHeight)
{
    if (pictureHeight == 0)
        return 48;
    // A height of 1088 gives 108.
    return static_cast<int>(pictureHeight * 0.1);
}
