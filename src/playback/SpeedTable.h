#pragma once

#include <array>

// One row of the playback speed table: the rate handed to the players and the label shown on
// the video while the rate is not 1.0.
struct SpeedStep {
    double rate;
    const char* label;
};

inline constexpr int kSpeedRows = 18;
// The row of normal speed, where playback starts after every open and stop.
inline constexpr int kNormalSpeedRow = 7;

extern const std::array<SpeedStep, kSpeedRows> kSpeedSteps;

// row limited to the table (0 ... 17).
int ClampSpeedRow(int row);

// Pixel size of the speed label for a picture of the given height: a tenth of it, truncated,
// or 48 when the height is not known (0).
int MarqueeSize(int pictureHeight);
