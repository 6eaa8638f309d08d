#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The camera's telemetry elements, encoded field by field in its byte layout (little-endian).

struct GpsFix {
    double latitudeDeg = 0;  // decimal degrees
    double longitudeDeg = 0;
    int32_t altitude = 0;    // metres
    uint16_t speedKmh = 0;
    int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0; // camera clock
    double headingDeg = 0;
    bool valid = true;       // false: no fix, position and motion written as 0
};

// One element: four-character type and content.
struct CameraElement {
    std::string type;
    std::vector<uint8_t> content;
};

// Decimal degrees to the ddmm.mmmm form (degrees x 100 + minutes), sign kept.
double DegreesToNmea(double degrees);

// Appends the 32-byte record of one fix.
void AppendGpsRecord(std::vector<uint8_t>& block, const GpsFix& fix);
// Appends one 3-byte G-sensor sample; counts are clamped to the signed 8-bit range.
void AppendGSensorSample(std::vector<uint8_t>& block, int x, int y, int z);

// A 4-byte rate word whose byte 0 is the given rate.
std::vector<uint8_t> RateWord(uint8_t rateByte);
// The date text "YYYY-MM-DD hh:mm:ss" followed by a NUL byte.
std::vector<uint8_t> DateText(int year, int month, int day, int hour, int minute, int second);
