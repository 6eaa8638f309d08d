#pragma once

#include "library/RecordingTrack.h"

#include <cstdint>
#include <string>
#include <vector>

// The route inset: the whole recording's route drawn on a plain dark square with a dot at the
// position of the moment. No map tiles: it works offline.
class CExportInset {
public:
    CExportInset(const RecordingTrack& track, int size);

    // The inset at offsetSeconds of the recording as a binary PPM image (P6).
    std::string FrameAt(double offsetSeconds) const;

private:
    struct Pixel {
        double x = 0;
        double y = 0;
    };
    Pixel Project(const TrackPoint& p) const;
    void Line(std::vector<uint8_t>& image, Pixel a, Pixel b, uint32_t colour) const;
    void Dot(std::vector<uint8_t>& image, Pixel centre, double radius, uint32_t colour) const;
    void Put(std::vector<uint8_t>& image, int x, int y, uint32_t colour) const;

    const RecordingTrack& track_;
    int size_;
    std::vector<uint8_t> route_; // the route drawn once, RGB rows
    double west_ = 0;
    double north_ = 0;
    double scale_ = 1;    // pixels per degree of latitude
    double lonScale_ = 1; // pixels per degree of longitude at the route's latitude
    double offsetX_ = 0;
    double offsetY_ = 0;
};
