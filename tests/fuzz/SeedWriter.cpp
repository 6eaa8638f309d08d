// Writes the fuzzers' seed inputs, made with the fixture builders: camera clips of both kinds
// with and without telemetry, date texts and odd sizes, whole and cut short.
//   fuzz_seeds DIR   (writes DIR/avi/* and DIR/mov/*)
#include "support/CameraClip.h"
#include "support/ContainerBuilder.h"

#include <cstdio>
#include <filesystem>
#include <string>

using namespace fixture;

namespace {

// Each clip starts as a copy of the one before, so a change to an earlier clip carries over into
// the later ones unless they set the field again.
std::vector<CameraClip> Clips()
{
    CameraClip plain;
    plain.durationMs = 2000;
    plain.width = 64;
    plain.height = 48;
    plain.gpsRate.reset();
    plain.gsensorRate.reset();

    CameraClip full = plain;
    full.gps = {GpsRecord{.latitude = 2502.5, .longitude = 12130.0, .speed = 50, .year = 19, .month = 5, .day = 1,
                          .hour = 12, .minute = 30, .second = 2, .heading = 45, .status = 1},
                GpsRecord{.latitude = 2502.6, .longitude = 12130.1}};
    full.gsensor = {{1, 2, 3}, {-1, -2, -3}, {0, 0, 42}};
    full.gpsRate = 2;
    full.gsensorRate = 10;
    full.dateText = "2019-05-01 12:30:00";

    CameraClip odd = full;
    // Lengthens the three samples to five; the rate of 10 is kept from the full clip.
    odd.gsensor.resize(5);
    odd.dateText = "1899-12-31 23:59:59";
    return {plain, full, odd};
}

void Put(const std::filesystem::path& path, const Bytes& bytes)
{
    WriteBytes(path, bytes);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds DIR\n");
        return 2;
    }
    const std::filesystem::path root = argv[1];
    // The number runs on across both folders, so no two seeds share a name.
    int n = 0;
    for (auto container : {CameraClip::Avi, CameraClip::Mov}) {
        const auto dir = root / (container == CameraClip::Avi ? "avi" : "mov");
        std::filesystem::create_directories(dir);
        for (CameraClip clip : Clips()) {
            clip.container = container;
            const Bytes whole = clip.Build();
            Put(dir / ("seed-" + std::to_string(n++)), whole);
            // The first half of the file, rounded down: 101 bytes would give 50. The cut falls
            // wherever the middle is, with no regard for the container's structure.
            Put(dir / ("seed-" + std::to_string(n++)), Bytes(whole.begin(), whole.begin() + whole.size() / 2));
            // The telemetry bytes alone, without a container around them. A clip that has none
            // takes two numbers instead of three.
            if (!clip.TelemetryElements().empty())
                Put(dir / ("seed-" + std::to_string(n++)), clip.TelemetryElements());
        }
    }
    return 0;
}
