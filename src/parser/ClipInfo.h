#pragma once

#include <cstdint>
#include <string>

// What a parser learns about one clip: where its telemetry blocks lie, its picture size, start
// time and length. Filled by a successful parse; kept by the clip library for every clip.
struct ClipInfo {
    uint64_t gpsOffset = 0;     // file offset of the GPS block; 0 when the clip has none
    uint32_t gpsSize = 0;       // length of the GPS block in bytes
    uint64_t gsensorOffset = 0; // file offset of the G-sensor block; 0 when none
    uint32_t gsensorSize = 0;   // length of the G-sensor block in bytes
    uint16_t width = 0;
    uint16_t height = 0;
    int64_t startTime = 0;      // seconds since 1970 from the camera's local clock; 0 = unknown
    int64_t duration = 0;       // whole seconds: durationMs / 1000
    uint32_t durationMs = 0;
    uint64_t fileSize = 0;
    uint32_t gpsRate = 0;       // GPS rate word; byte 0 = records per second
    uint32_t gsensorRate = 0;   // G-sensor rate word; byte 0 = rate byte

    bool HasGps() const { return gpsOffset != 0 && gpsSize != 0; }
    uint32_t GpsRecordCount() const { return gpsSize / 32; }
    uint32_t GSensorSampleCount() const { return gsensorSize / 3; }
    uint8_t GpsRateByte() const { return static_cast<uint8_t>(gpsRate & 0xFF); }
    uint8_t GSensorRateByte() const { return static_cast<uint8_t>(gsensorRate & 0xFF); }

    bool operator==(const ClipInfo&) const = default;
};

// The status of an opened clip file. Only the read-only bit is consumed.
struct FileStatus {
    static constexpr uint32_t kReadOnly = 1; // attribute bit 0

    int64_t creationTime = 0;
    int64_t lastWriteTime = 0;
    int64_t lastAccessTime = 0;
    uint64_t size = 0;
    uint32_t attributes = 0;
    std::string path;

    bool IsReadOnly() const { return (attributes & kReadOnly) != 0; }
};

// One GPS fix, decoded field by field from its 32-byte record (all little-endian).
struct GpsSample {
    static constexpr size_t kSize = 32;

    double latitude = 0;  // ddmm.mmmm form, signed
    double longitude = 0; // dddmm.mmmm form, signed
    int32_t altitude = 0; // metres
    uint16_t speed = 0;   // km/h
    uint8_t year = 0;     // year - 2000; 0 = no date
    uint8_t month = 0;
    uint8_t day = 0;
    uint8_t hour = 0;
    uint8_t minute = 0;
    uint8_t second = 0;
    uint8_t heading = 0;  // units of 2 degrees
    uint8_t status = 0;   // bit 0 = valid fix

    bool IsValidFix() const { return (status & 1) != 0; }
    int HeadingDegrees() const { return heading * 2; }
};

// One G-sensor sample: three signed counts of 3/128 G each.
struct GSensorSample {
    static constexpr size_t kSize = 3;

    int8_t x = 0;
    int8_t y = 0;
    int8_t z = 0;
};
