/*
 * Turns telemetry values into the bytes of the camera's elements, through two small little-endian
 * writers that append to the caller's vector.
 */
#include "CameraElements.h"

#include "parser/TextFormat.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace {

// Writes the lowest bytes first and drops the rest; bytes must not exceed 8, the width of the
// value.
void PutLe(std::vector<uint8_t>& out, uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void PutDouble(std::vector<uint8_t>& out, double value)
{
    PutLe(out, std::bit_cast<uint64_t>(value), 8);
}

} // namespace

double DegreesToNmea(double degrees)
{
    // Truncating towards zero gives the minutes the same sign as the degrees: -16.5 becomes -1600
    // - 30 = -1630.
    const double whole = std::trunc(degrees);
    return whole * 100.0 + (degrees - whole) * 60.0;
}

void AppendGpsRecord(std::vector<uint8_t>& block, const GpsFix& fix)
{
    PutDouble(block, fix.valid ? DegreesToNmea(fix.latitudeDeg) : 0.0);
    PutDouble(block, fix.valid ? DegreesToNmea(fix.longitudeDeg) : 0.0);
    PutLe(block, static_cast<uint32_t>(fix.valid ? fix.altitude : 0), 4);
    PutLe(block, fix.valid ? fix.speedKmh : 0, 2);
    // One byte holds the years since 2000, so 2026 is stored as 26. The clock is written even
    // without a fix.
    block.push_back(static_cast<uint8_t>(fix.year - 2000));
    block.push_back(static_cast<uint8_t>(fix.month));
    block.push_back(static_cast<uint8_t>(fix.day));
    block.push_back(static_cast<uint8_t>(fix.hour));
    block.push_back(static_cast<uint8_t>(fix.minute));
    block.push_back(static_cast<uint8_t>(fix.second));
    // Stored in steps of two degrees. The remainder folds a rounded-up 180 back to north: 359.5 /
    // 2 rounds to 180, stored as 0.
    const int heading = static_cast<int>(std::lround(fix.headingDeg / 2.0)) % 180;
    block.push_back(fix.valid ? static_cast<uint8_t>(heading) : 0);
    block.push_back(fix.valid ? 1 : 0);
    PutLe(block, 0, 2); // reserved
}

void AppendGSensorSample(std::vector<uint8_t>& block, int x, int y, int z)
{
    for (int v : {x, y, z})
        block.push_back(static_cast<uint8_t>(static_cast<int8_t>(std::clamp(v, -128, 127))));
}

std::vector<uint8_t> RateWord(uint8_t rateByte)
{
    return {rateByte, 0, 0, 0};
}

std::vector<uint8_t> DateText(int year, int month, int day, int hour, int minute, int second)
{
    const std::string text =
        FormatC("%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
    std::vector<uint8_t> bytes(text.begin(), text.end());
    // The text has 19 characters, so the NUL makes the content an even 20 bytes, as
    // AppendAviChunks requires.
    bytes.push_back(0);
    return bytes;
}
