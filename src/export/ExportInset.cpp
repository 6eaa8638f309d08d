/*
 * Draws a track's route once into an RGB buffer and reuses it for the picture of each moment. The
 * constructor fits the bounding box of the points into the square and joins the fixes by lines, so
 * scale and offsets must be set before the first projection. FrameAt copies that buffer, puts the
 * dot on it through the same projection and returns the bytes behind a PPM header. The track is
 * held by reference and has to outlive the object.
 */
#include "export/ExportInset.h"

#include "parser/TextFormat.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr uint32_t kBackground = 0x202428;
constexpr uint32_t kRoute = 0x8a9bb0;
constexpr uint32_t kDot = 0xf04030;

} // namespace

CExportInset::CExportInset(const RecordingTrack& track, int size)
    : track_(track), size_(std::max(size, 8))
{
    route_.resize(static_cast<size_t>(size_) * size_ * 3);
    for (size_t i = 0; i < route_.size(); i += 3) {
        route_[i] = kBackground >> 16 & 0xFF;
        route_[i + 1] = kBackground >> 8 & 0xFF;
        route_[i + 2] = kBackground & 0xFF;
    }
    // Without points the buffer stays plain background, and FrameAt finds no fix to put a dot on.
    if (track.points.empty())
        return;
    double south = 90, north = -90, west = 180, east = -180;
    for (const TrackPoint& p : track.points) {
        south = std::min(south, p.latitude);
        north = std::max(north, p.latitude);
        west = std::min(west, p.longitude);
        east = std::max(east, p.longitude);
    }
    // A degree of longitude shrinks with the cosine of the latitude: at 60 degrees it is half as
    // long as one of latitude. Without the factor the route would look stretched east to west.
    const double cosLat = std::cos((south + north) / 2 * std::numbers::pi / 180);
    // The floors keep a standstill or a single fix from dividing by zero in the scale.
    const double spanY = std::max(north - south, 1e-6);
    const double spanX = std::max((east - west) * cosLat, 1e-6);
    // With size 200 the longer side of the route takes 160 pixels and leaves 20 on either side;
    // the shorter side is centred.
    const double usable = size_ * 0.8;
    scale_ = usable / std::max(spanX, spanY);
    lonScale_ = scale_ * cosLat;
    west_ = west;
    north_ = north;
    offsetX_ = (size_ - spanX * scale_) / 2;
    offsetY_ = (size_ - spanY * scale_) / 2;
    for (size_t i = 1; i < track.points.size(); ++i) {
        // A fix that starts a segment is not joined to the one before it, so a gap in reception
        // stays open.
        if (!track.points[i].startsSegment)
            Line(route_, Project(track.points[i - 1]), Project(track.points[i]), kRoute);
    }
}

CExportInset::Pixel CExportInset::Project(const TrackPoint& p) const
{
    return {offsetX_ + (p.longitude - west_) * lonScale_, offsetY_ + (north_ - p.latitude) * scale_};
}

void CExportInset::Put(std::vector<uint8_t>& image, int x, int y, uint32_t colour) const
{
    if (x < 0 || y < 0 || x >= size_ || y >= size_)
        return;
    const size_t at = (static_cast<size_t>(y) * size_ + x) * 3;
    image[at] = colour >> 16 & 0xFF;
    image[at + 1] = colour >> 8 & 0xFF;
    image[at + 2] = colour & 0xFF;
}

// A line two pixels wide, stepped along its longer axis.
void CExportInset::Line(std::vector<uint8_t>& image, Pixel a, Pixel b, uint32_t colour) const
{
    // At least one step, so that two equal points do not divide by zero.
    const double steps = std::max({std::fabs(b.x - a.x), std::fabs(b.y - a.y), 1.0});
    for (int i = 0; i <= static_cast<int>(steps); ++i) {
        const double x = a.x + (b.x - a.x) * i / steps;
        const double y = a.y + (b.y - a.y) * i / steps;
        for (int dy = 0; dy < 2; ++dy)
            for (int dx = 0; dx < 2; ++dx)
                Put(image, static_cast<int>(x) + dx, static_cast<int>(y) + dy, colour);
    }
}

void CExportInset::Dot(std::vector<uint8_t>& image, Pixel centre, double radius,
                       uint32_t colour) const
{
    const int r = static_cast<int>(std::ceil(radius));
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx)
            if (dx * dx + dy * dy <= radius * radius)
                Put(image, static_cast<int>(centre.x) + dx, static_cast<int>(centre.y) + dy, colour);
}

std::string CExportInset::FrameAt(double offsetSeconds) const
{
    std::vector<uint8_t> image = route_;
    const std::vector<TrackPoint>& points = track_.points;
    // The search needs the points in time order. It finds the first fix later than the moment, so
    // the one before it is the last one reached; ahead of the first fix there is no dot.
    auto after = std::upper_bound(points.begin(), points.end(), offsetSeconds,
                                  [](double t, const TrackPoint& p) { return t < p.offsetSeconds; });
    if (after != points.begin()) {
        const TrackPoint& p = *(after - 1);
        Pixel at = Project(p);
        // Between two joined fixes the dot moves on; after the last or before a gap it waits.
        if (after != points.end() && !after->startsSegment) {
            // Fixes at 10 s and 12 s and a moment of 10.5 s give a share of 0.25.
            const double share = (offsetSeconds - p.offsetSeconds) /
                                 std::max(after->offsetSeconds - p.offsetSeconds, 1e-3);
            const Pixel next = Project(*after);
            at = {at.x + (next.x - at.x) * share, at.y + (next.y - at.y) * share};
        }
        Dot(image, at, std::max(3.0, size_ / 30.0), kDot);
    }
    return FormatC("P6\n%d %d\n255\n", size_, size_) +
           std::string(reinterpret_cast<const char*>(image.data()), image.size());
}
