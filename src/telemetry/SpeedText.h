#pragma once

#include <cstdint>
#include <string>

// The speed read-out's texts: the number as "%3d" and the unit, "Km/h" or "MPH". Miles per
// hour are km/h x 10 / 16 in integer arithmetic (the camera's factor, 0.625).
struct SpeedTexts {
    std::string speed;
    std::string unit;
};
SpeedTexts SpeedTextsFor(uint16_t speedKmh, bool unitKmh);
