#pragma once

// Camera clips for tests: a minimal valid AVI or MOV byte image with the camera's telemetry
// elements, built with the fixture builders of ContainerBuilder.h (no parser code involved).
//
//   fixture::CameraClip clip;                        // AVI, 1920x1080, 60 s, no telemetry
//   clip.container = fixture::CameraClip::Mov;
//   clip.durationMs = 3000;
//   clip.gps = {fixture::GpsRecord{.latitude = 2502.5, .longitude = 12130.0, .speed = 42,
//                                  .year = 19, .month = 5, .day = 1, .hour = 12, .minute = 30}};
//   clip.gsensor = {{1, -2, 43}, {0, 0, 42}};
//   clip.dateText = "2019-05-01 12:30:00";
//   clip.Write(folder / "FILE0001.MOV");             // or clip.Build() for the bytes
//
// AVI layout: RIFF "AVI " { LIST hdrl { avih, LIST strl { strh "vids", strf }, IDIT },
//             LIST movi { one frame }, idx1, gpsa, gps0, gsea, gsen }.
// MOV layout: ftyp, moov { mvhd, trak { tkhd, mdia { mdhd, hdlr, minf { vmhd, stbl { stsd { avc1 }
//             } } } } }, mdat, IDIT, gpsa, gps0, gsea, gsen.
// An element is left out when its field is empty (no GPS records: no "gps0", and so on).
// The date text is written with a terminating NUL, as the camera does.

#include "support/ByteWriter.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace fixture {

// One 32-byte GPS record as the camera writes it (little-endian). Latitude and longitude are
// in the raw ddmm.mmmm form; year is year - 2000; heading in units of 2 degrees; status bit 0
// = valid fix.
struct GpsRecord {
    double latitude = 0;
    double longitude = 0;
    int32_t altitude = 0;
    uint16_t speed = 0;
    uint8_t year = 0;
    uint8_t month = 0;
    uint8_t day = 0;
    uint8_t hour = 0;
    uint8_t minute = 0;
    uint8_t second = 0;
    uint8_t heading = 0;
    uint8_t status = 1;

    Bytes bytes() const;
};

// One 3-byte G-sensor sample.
struct GSensorRecord {
    int8_t x = 0;
    int8_t y = 0;
    int8_t z = 0;
};

Bytes GpsBlock(const std::vector<GpsRecord>& records);
Bytes GSensorBlock(const std::vector<GSensorRecord>& records);

struct CameraClip {
    enum Container { Avi, Mov };

    Container container = Avi;
    uint16_t width = 1920;
    uint16_t height = 1080;
    uint32_t durationMs = 60000; // AVI: 1000 us per frame x durationMs frames; MOV: time scale 1000
    std::vector<GpsRecord> gps;
    std::vector<GSensorRecord> gsensor;
    std::optional<uint32_t> gpsRate = 1;      // "gpsa" word; byte 0 = records per second
    std::optional<uint32_t> gsensorRate = 10; // "gsea" word; byte 0 = rate byte
    std::optional<std::string> dateText;      // "IDIT" text, e.g. "2019-05-01 12:30:00"

    // The whole file.
    Bytes Build() const;
    // Only the telemetry elements, as the camera appends them after the movie data: top-level
    // AVI chunks after "idx1" or MOV boxes after "mdat" (IDIT, gpsa, gps0, gsea, gsen; AVI
    // clips carry their IDIT in the header list instead). Append them to a real clip.
    Bytes TelemetryElements() const;
    // Writes Build() to path (replacing the file); throws std::runtime_error on failure.
    void Write(const std::filesystem::path& path) const;
};

// Writes bytes to path, replacing the file, or appends them; throws std::runtime_error.
void WriteBytes(const std::filesystem::path& path, const Bytes& bytes);
void AppendBytes(const std::filesystem::path& path, const Bytes& bytes);

} // namespace fixture
