/*
 * Finds shocks in G-sensor samples and hard speed changes in GPS fixes, and joins detections that
 * belong together. Shocks are measured against a running mean of earlier samples, speed changes
 * over windows of successive fixes. One long brake yields a detection for several overlapping
 * windows, so the results are meant to pass through MergeDetections, which sorts them itself.
 */
#include "library/EventRules.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// 128 counts make 3 g, so a change of 43 counts is about 1.01 g.
constexpr double kGPerCount = 3.0 / 128.0;
constexpr double kStandardGravity = 9.80665;
// Keeps a window whose time difference rounds to just under kSustainSeconds from being missed.
constexpr double kTimeEpsilon = 1e-6;

std::array<double, 3> Axes(const GSensorSample& s)
{
    return {s.x * kGPerCount, s.y * kGPerCount, s.z * kGPerCount};
}

// The magnitude of each sample's change from the mean of the samples before it within the
// baseline window. The first sample has no history: it is its own baseline.
std::vector<double> ChangesFromBaseline(std::span<const GSensorSample> samples, size_t window)
{
    std::vector<double> changes(samples.size(), 0.0);
    std::array<double, 3> sum{};
    for (size_t i = 0; i < samples.size(); ++i) {
        const std::array<double, 3> now = Axes(samples[i]);
        // Early samples are compared with as many predecessors as exist: with a window of 20,
        // sample 5 uses five and sample 30 uses twenty.
        const size_t held = std::min(i, window);
        if (held > 0) {
            double square = 0;
            for (size_t a = 0; a < 3; ++a) {
                const double d = now[a] - sum[a] / static_cast<double>(held);
                square += d * d;
            }
            changes[i] = std::sqrt(square);
        }
        for (size_t a = 0; a < 3; ++a)
            sum[a] += now[a];
        // Drops the oldest sample, so the sum never covers more than the window when the next
        // sample is compared. With a window of 20, sample 0 leaves after sample 20 was added.
        if (i >= window) {
            const std::array<double, 3> old = Axes(samples[i - window]);
            for (size_t a = 0; a < 3; ++a)
                sum[a] -= old[a];
        }
    }
    return changes;
}

double AccelerationG(const TrackPoint& a, const TrackPoint& b)
{
    // Division by 3.6 turns km/h into m/s. From 50 to 35 km/h in one second gives -4.17 m/s²,
    // about -0.42 g. The two times must differ, which WindowEnd ensures for its pairs.
    return (b.speedKmh - a.speedKmh) / 3.6 / (b.offsetSeconds - a.offsetSeconds) /
           kStandardGravity;
}

// The first fix at least kSustainSeconds after fixes[from] with no step longer than
// kMaxFixStepSeconds on the way; 0 when there is none.
size_t WindowEnd(std::span<const TrackPoint> fixes, size_t from)
{
    // The search begins after from, so a real result is at least 1 and 0 is free to mean none.
    for (size_t b = from + 1; b < fixes.size(); ++b) {
        if (fixes[b].offsetSeconds - fixes[b - 1].offsetSeconds > kMaxFixStepSeconds)
            return 0;
        if (fixes[b].offsetSeconds - fixes[from].offsetSeconds >= kSustainSeconds - kTimeEpsilon)
            return b;
    }
    return 0;
}

// A change starts where the speed starts to move its way: leading fixes of the window that hold
// the speed (or move it the other way) are not part of it.
size_t ChangeStart(std::span<const TrackPoint> fixes, size_t from, size_t end, bool braking)
{
    // When braking through 60, 60, 62, 50 km/h, the steps 0 and +2 are passed over and the change
    // starts at the 62. The result stays before end.
    while (from + 1 < end) {
        const int step = fixes[from + 1].speedKmh - fixes[from].speedKmh;
        if (braking ? step < 0 : step > 0)
            break;
        ++from;
    }
    return from;
}

} // namespace

const char* EventKindName(EventKind kind)
{
    switch (kind) {
    case EventKind::Shock:
        return "shock";
    case EventKind::HardBraking:
        return "hard-braking";
    case EventKind::HardAcceleration:
        return "hard-acceleration";
    case EventKind::Locked:
        return "locked";
    }
    return "";
}

std::vector<EventDetection> FindShocks(std::span<const GSensorSample> samples,
                                       double samplesPerSecond, double thresholdG)
{
    std::vector<EventDetection> found;
    // Written as a negated comparison so that a rate that is not a number is refused too.
    if (thresholdG <= 0 || !(samplesPerSecond > 0))
        return found;
    // At 10 samples per second the window is 20 samples; a very low rate still gets one.
    const size_t window =
        std::max<size_t>(1, static_cast<size_t>(std::lround(kShockBaselineSeconds * samplesPerSecond)));
    const std::vector<double> changes = ChangesFromBaseline(samples, window);
    for (size_t i = 0; i < changes.size(); ++i) {
        if (changes[i] <= thresholdG)
            continue;
        size_t peak = i;
        // Moves the outer index through the whole run, giving one detection per run. The sample
        // that ends the run needs no second look, so the outer increment may skip it.
        for (; i < changes.size() && changes[i] > thresholdG; ++i) {
            if (changes[i] > changes[peak])
                peak = i;
        }
        found.push_back({EventKind::Shock, static_cast<double>(peak) / samplesPerSecond,
                         changes[peak]});
    }
    return found;
}

std::vector<EventDetection> FindSpeedChanges(std::span<const TrackPoint> points)
{
    std::vector<EventDetection> found;
    for (size_t a = 0; a < points.size(); ++a) {
        const size_t b = WindowEnd(points, a);
        if (b == 0)
            continue;
        // Only the window's two ends count, which gives the mean change between them.
        const double g = AccelerationG(points[a], points[b]);
        const bool braking = g < kHardBrakingG;
        if (!braking && g <= kHardAccelerationG)
            continue;
        // Moves the reported time alone; the strength remains the mean over the whole window.
        const size_t start = ChangeStart(points, a, b, braking);
        found.push_back({braking ? EventKind::HardBraking : EventKind::HardAcceleration,
                         points[start].offsetSeconds, std::abs(g)});
    }
    return found;
}

std::vector<EventDetection> MergeDetections(std::vector<EventDetection> detections)
{
    std::stable_sort(detections.begin(), detections.end(),
                     [](const EventDetection& a, const EventDetection& b) {
                         return a.seconds < b.seconds;
                     });
    std::vector<EventDetection> merged;
    // Measured from the latest detection, not the event's start, so chains grow: shocks at 0, 2.5
    // and 5 s become one event at 0 s.
    std::vector<double> lastSeen; // per merged event: its latest detection
    for (const EventDetection& d : detections) {
        bool joined = false;
        // Searches backwards for the newest event of the same kind and stops there; events of
        // other kinds in between do not prevent a merge.
        for (size_t i = merged.size(); i-- > 0;) {
            if (merged[i].kind != d.kind)
                continue;
            if (d.seconds - lastSeen[i] <= kMergeSeconds) {
                merged[i].strengthG = std::max(merged[i].strengthG, d.strengthG);
                lastSeen[i] = d.seconds;
                joined = true;
            }
            break;
        }
        if (!joined) {
            merged.push_back(d);
            lastSeen.push_back(d.seconds);
        }
    }
    return merged;
}
