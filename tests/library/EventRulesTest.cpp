// The event rules on made-up data: shocks against the running baseline at 10 and 50 samples a
// second, speed changes at 1 and 10 fixes a second with whole km/h as the camera writes them,
// a tunnel without fixes, and the merging of detections.
#include "library/EventRules.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace {

// 128 counts stand for 3 G, so one count is about 0.023 G.
constexpr double kCountsPerG = 128.0 / 3.0;

// Rounds to whole counts, which explains the strengths expected below: 1.55 G becomes 66 counts,
// or 1.547 G. The value must stay under about 2.98 G to fit the signed byte.
int8_t Counts(double g)
{
    return static_cast<int8_t>(std::lround(g * kCountsPerG));
}

// seconds of samples: gravity on Z plus extra(t) = {x, y, z} in G.
using Extra = std::function<std::array<double, 3>(double t)>;
std::vector<GSensorSample> Samples(double perSecond, double seconds, const Extra& extra)
{
    std::vector<GSensorSample> samples;
    // Rounding keeps a product that falls just short of a whole number from losing a sample.
    for (int i = 0; i < std::lround(seconds * perSecond); ++i) {
        const std::array<double, 3> g = extra(i / perSecond);
        // Gravity is added before rounding, so a Z value of 0 in extra gives 43 counts.
        samples.push_back({Counts(g[0]), Counts(g[1]), Counts(1.0 + g[2])});
    }
    return samples;
}

struct ShockCase {
    const char* what;
    double perSecond;
    Extra extra;
    // In G. With 0 the detection is off, as the case of that name expects.
    double threshold;
    std::vector<double> times;  // expected detections
    double strength;            // of the first, when any
};

TEST(EventRules, ShocksStandOutFromTheRunningBaseline)
{
    // The window of 0.01 s around 1.5 s is narrower than the sample spacing, so it hits exactly
    // one sample at either rate.
    const Extra knock = [](double t) {
        return std::array<double, 3>{0, std::abs(t - 1.5) < 0.01 ? 1.55 : 0, 0};
    };
    // A 5 Hz swing that dies away within 0.6 s. Only its first peak passes 1 G: at 4.0 s the Z
    // axis reads 102 counts against 43 at rest, and 59 counts are 1.38 G. The half swing 0.1 s
    // later reaches only about -0.63 G.
    const Extra bump = [](double t) {
        const double since = t - 4.0;
        const double z = since >= 0 && since < 0.6
                             ? 1.4 * std::exp(-since * 8) * std::cos(since * 2 * M_PI * 5)
                             : 0.0;
        return std::array<double, 3>{0, 0, z};
    };
    // A brake: -0.63 G held for 2 s; the camera's tilt changing slowly by 1.5 G.
    const Extra brake = [](double t) {
        return std::array<double, 3>{t >= 3 && t < 5 ? -0.63 : 0, 0, 0};
    };
    // A corner: 0.6 G to the side for a second.
    const Extra corner = [](double t) {
        return std::array<double, 3>{0, t >= 6 && t < 7 ? 0.6 : 0, 0};
    };
    const Extra tilt = [](double t) { return std::array<double, 3>{t * 0.15, 0, 0}; };
    // The baseline follows a lasting force, so the 2 s brake is found at its two steps and not in
    // between, and the tilt of 0.15 G a second is not found at all. The corner of one second is
    // expected at its start only.
    const ShockCase cases[] = {
        {"knock at 10/s", 10, knock, 1.0, {1.5}, 1.547},
        {"knock at 50/s", 50, knock, 1.0, {1.5}, 1.547},
        {"knock over 1.5 G", 10, knock, 1.5, {1.5}, 1.547},
        {"knock under 2 G", 10, knock, 2.0, {}, 0},
        {"off", 10, knock, 0.0, {}, 0},
        {"bump at 50/s", 50, bump, 1.0, {4.0}, 1.38},
        {"bump at 10/s", 10, bump, 1.0, {4.0}, 1.38},
        {"brake at 1 G", 10, brake, 1.0, {}, 0},
        {"brake at 0.5 G: its start and end", 10, brake, 0.5, {3.0, 5.0}, 0.633},
        {"corner at 1 G", 10, corner, 1.0, {}, 0},
        {"corner at 0.5 G", 10, corner, 0.5, {6.0}, 0.61},
        {"slow tilt", 50, tilt, 0.5, {}, 0},
    };
    for (const ShockCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<EventDetection> found =
            FindShocks(Samples(c.perSecond, 10, c.extra), c.perSecond, c.threshold);
        ASSERT_EQ(found.size(), c.times.size());
        for (size_t i = 0; i < found.size(); ++i) {
            EXPECT_EQ(found[i].kind, EventKind::Shock);
            // Samples carry no time, so a detection can be placed no finer than one sample
            // interval.
            EXPECT_NEAR(found[i].seconds, c.times[i], 1.0 / c.perSecond);
        }
        if (!found.empty()) {
            EXPECT_NEAR(found[0].strengthG, c.strength, 0.02);
        }
    }
    // No samples, or no rate: nothing, no crash.
    EXPECT_TRUE(FindShocks({}, 10, 1.0).empty());
    // The samples themselves are made at 10 a second; only the rate passed to the rule is 0.
    EXPECT_TRUE(FindShocks(Samples(10, 3, knock), 0, 1.0).empty());
}

// Fixes at perSecond of a speed profile, whole km/h; none while t is in [gapFrom, gapTo).
std::vector<TrackPoint> Fixes(double perSecond, double seconds,
                              const std::function<double(double)>& kmh, double gapFrom = -1,
                              double gapTo = -1)
{
    std::vector<TrackPoint> fixes;
    for (int i = 0; i < std::lround(seconds * perSecond); ++i) {
        const double t = i / perSecond;
        // The skipped fixes leave a jump in offsetSeconds, which is how the rule can see the
        // tunnel. The defaults of -1 make an empty range that drops nothing.
        if (t >= gapFrom && t < gapTo)
            continue;
        TrackPoint p;
        p.offsetSeconds = t;
        p.speedKmh = static_cast<uint16_t>(std::lround(kmh(t)));
        fixes.push_back(p);
    }
    return fixes;
}

// Linear from `from` km/h at start to `to` km/h over `seconds`, held before and after.
std::function<double(double)> Ramp(double from, double to, double start, double seconds)
{
    // Captures by value, because the parameters are gone by the time the profile is called.
    // Halfway through Ramp(50, 0, 9, 2.2), at 10.1 s, it gives 25 km/h.
    return [=](double t) {
        return from + (to - from) * std::clamp((t - start) / seconds, 0.0, 1.0);
    };
}

struct SpeedCase {
    const char* what;
    double perSecond;
    std::function<double(double)> kmh;
    double gapFrom, gapTo;
    std::vector<EventKind> kinds; // after merging
    double time;                  // of the first
    // In G: 50 km/h lost in 2.2 s is 13.9 m/s over 2.2 s, about 6.3 m/s² or 0.64 G.
    double strength;
};

TEST(EventRules, SpeedChangesMustBeHardAndLastOneSecond)
{
    const auto braking = EventKind::HardBraking;
    const auto speeding = EventKind::HardAcceleration;
    // 30 km/h gained in 2 s is about 0.42 G and counts, while 20 km/h in 2 s, about 0.28 G, does
    // not. Losing 13 km/h in 0.6 s is about 0.6 G but too short. The first tunnel hides the whole
    // ramp from 9 to 11.2 s, so nothing may be reported; the second ends before the brake at 14 s.
    const SpeedCase cases[] = {
        {"brake 50 to 0 in 2.2 s, 1/s", 1, Ramp(50, 0, 9, 2.2), -1, -1, {braking}, 9, 0.65},
        {"the same at 10/s", 10, Ramp(50, 0, 9, 2.2), -1, -1, {braking}, 9, 0.65},
        {"gentle stop in 6 s", 10, Ramp(50, 0, 9, 6), -1, -1, {}, 0, 0},
        {"brake of 0.6 s", 10, Ramp(50, 37, 9, 0.6), -1, -1, {}, 0, 0},
        {"start 0 to 30 in 2 s", 1, Ramp(0, 30, 5, 2), -1, -1, {speeding}, 5, 0.42},
        {"start 0 to 30 in 2 s, 10/s", 10, Ramp(0, 30, 5, 2), -1, -1, {speeding}, 5, 0.42},
        {"start 0 to 20 in 2 s", 10, Ramp(0, 20, 5, 2), -1, -1, {}, 0, 0},
        {"brake in a tunnel", 10, Ramp(50, 0, 9, 2.2), 8, 12.5, {}, 0, 0},
        {"brake after a tunnel", 1, Ramp(50, 0, 14, 2.2), 8, 12.5, {braking}, 14, 0.65},
        {"start then brake", 1,
         [](double t) { return t < 10 ? Ramp(0, 30, 5, 2)(t) : Ramp(30, 0, 12, 1.5)(t); }, -1, -1,
         {speeding, braking}, 5, 0.42},
    };
    for (const SpeedCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Merging comes first because one long speed change can be detected several times over;
        // the table lists the events that remain.
        const std::vector<EventDetection> found =
            MergeDetections(FindSpeedChanges(Fixes(c.perSecond, 20, c.kmh, c.gapFrom, c.gapTo)));
        ASSERT_EQ(found.size(), c.kinds.size());
        for (size_t i = 0; i < found.size(); ++i)
            EXPECT_EQ(found[i].kind, c.kinds[i]);
        if (!found.empty()) {
            // Whole km/h and the spacing of the fixes blur the start and strength, hence the wider
            // tolerances.
            EXPECT_NEAR(found[0].seconds, c.time, 0.15);
            EXPECT_NEAR(found[0].strengthG, c.strength, 0.05);
        }
    }
    EXPECT_TRUE(FindSpeedChanges({}).empty());
}

TEST(EventRules, DetectionsOfOneKindWithinThreeSecondsMerge)
{
    using K = EventKind;
    struct Case {
        const char* what;
        std::vector<EventDetection> in;
        std::vector<EventDetection> out;
    };
    // A merged event keeps the time of its first detection and the greatest strength. The 3 s are
    // measured from the latest detection merged, so the chain 1, 3, 5 becomes one event although
    // its ends are 4 s apart. The result is in time order, and a shock between two brakes does not
    // keep them from merging.
    const Case cases[] = {
        {"2.9 s apart", {{K::Shock, 1, 1.2}, {K::Shock, 3.9, 1.8}}, {{K::Shock, 1, 1.8}}},
        {"3.1 s apart", {{K::Shock, 1, 1.2}, {K::Shock, 4.1, 1.1}},
         {{K::Shock, 1, 1.2}, {K::Shock, 4.1, 1.1}}},
        {"a chain of 2 s steps", {{K::Shock, 1, 1.1}, {K::Shock, 3, 1.3}, {K::Shock, 5, 1.2}},
         {{K::Shock, 1, 1.3}}},
        {"other kinds stay apart, out of order in",
         {{K::HardBraking, 2, 0.5}, {K::Shock, 1, 1.5}, {K::HardBraking, 2.5, 0.6}},
         {{K::Shock, 1, 1.5}, {K::HardBraking, 2, 0.6}}},
        {"a shock between two brake windows",
         {{K::HardBraking, 1, 0.5}, {K::Shock, 2, 1.5}, {K::HardBraking, 3, 0.7}},
         {{K::HardBraking, 1, 0.7}, {K::Shock, 2, 1.5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<EventDetection> merged = MergeDetections(c.in);
        ASSERT_EQ(merged.size(), c.out.size());
        for (size_t i = 0; i < merged.size(); ++i) {
            EXPECT_EQ(merged[i].kind, c.out[i].kind);
            // Times and strengths are carried over from the input, not calculated, so they must
            // match without a tolerance of their own.
            EXPECT_DOUBLE_EQ(merged[i].seconds, c.out[i].seconds);
            EXPECT_DOUBLE_EQ(merged[i].strengthG, c.out[i].strengthG);
        }
    }
}

} // namespace
