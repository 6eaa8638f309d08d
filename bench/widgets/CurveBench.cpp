// velmor-bench-curve [ROUNDS]: paints the G-sensor curve of a one-hour and a ten-hour clip at
// 1920 x 200 and reports the time per paint, and the ticks alone drawn one per column against
// every tick stroked, after checking that both give the same picture.

#include "telemetry/GSensorPlot.h"
#include "widgets/GSensorCtrl.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Builds count samples of three signed bytes each, stored as uint8_t, so -20 becomes 236. The
// formulas use only the index, so each run paints the same curve. The first value swings slowly
// between -40 and 40, the second faster between -50 and 10, and the third steps from 43 to 47.
std::vector<uint8_t> Samples(int count)
{
    std::vector<uint8_t> bytes;
    bytes.reserve(static_cast<size_t>(count) * 3);
    for (int i = 0; i < count; ++i) {
        bytes.push_back(uint8_t(int8_t(std::lround(40 * std::sin(i / 50.0)))));
        bytes.push_back(uint8_t(int8_t(std::lround(-20 + 30 * std::cos(i / 7.0)))));
        bytes.push_back(uint8_t(int8_t(43 + i % 5)));
    }
    return bytes;
}

// Every tick stroked, three strokes each, as the chart would without merging columns.
void StrokeEveryTick(QPainter& painter, const GSensorPlotArea& area, double spanMs)
{
    // 64 bits keep e * width exact before the division by the double n turns the result into a
    // fraction of the width.
    const int64_t width = area.rect.Width();
    const double n = spanMs / 200;
    const QColor grey(102, 102, 102);
    for (int64_t e = 0; e < n; ++e) {
        const int x = static_cast<int>(std::trunc((e * width) / n + area.rect.left));
        // Every tenth tick is 6 pixels high, the fifth between them 4, the others 2. Where several
        // ticks fall on one column the tallest stays visible, because all are the same grey and
        // end just above y: with y = 100 and length 6, rows 94 to 99 are filled.
        const int length = e % 10 == 0 ? 6 : e % 10 == 5 ? 4 : 2;
        for (const int y : {area.rect.top, area.Mid(), area.rect.bottom})
            painter.fillRect(x, y - length, 1, length, grey);
    }
}

void StrokeTicksByColumn(QPainter& painter, const GSensorPlotArea& area, double spanMs)
{
    const QColor grey(102, 102, 102);
    // The ticks are worked out once and drawn on all three lines.
    const auto ticks = GSensorTicks(area, spanMs, 200);
    for (const int y : {area.rect.top, area.Mid(), area.rect.bottom})
        for (const GSensorTick& tick : ticks)
            painter.fillRect(tick.x, y - tick.length, 1, tick.length, grey);
}

template <typename Draw>
double TicksMs(QImage& image, const GSensorPlotArea& area, double spanMs, int rounds, Draw draw)
{
    const auto start = Clock::now();
    for (int i = 0; i < rounds; ++i) {
        // Clearing is part of the measured time for both ways of drawing, and it leaves only the
        // last round's ticks in the image for BenchClip to compare. The painter ends with each
        // round, before the next fill.
        image.fill(Qt::black);
        QPainter painter(&image);
        draw(painter, area, spanMs);
    }
    return MsSince(start) / rounds;
}

bool BenchClip(const char* name, int hours, int rounds)
{
    // 16 samples a second: 57600 for one hour, 576000 for ten. The 0.016 passed to SetSampleRate
    // is the same rate per millisecond.
    const int count = hours * 3600 * 16;
    const std::vector<uint8_t> bytes = Samples(count);
    CGSensorCtrl curve;
    curve.resize(1920, 200);
    curve.AddData(count, bytes.data());
    curve.UpdateTimeScale();
    curve.SetSampleRate(0.016);

    QImage image(curve.size(), QImage::Format_RGB32);
    curve.SetPlayTime(1000);
    curve.render(&image); // fonts and caches warm
    const auto start = Clock::now();
    for (int i = 0; i < rounds; ++i) {
        curve.SetPlayTime(i * 3600000 / rounds * hours);
        curve.render(&image);
    }
    const double paintMs = MsSince(start) / rounds;

    const GSensorPlotArea area = GSensorPlotAreaFor(1920, 200);
    const double spanMs = hours * 3600000.0;
    QImage merged(curve.size(), QImage::Format_RGB32);
    QImage every(curve.size(), QImage::Format_RGB32);
    const double mergedMs = TicksMs(merged, area, spanMs, rounds, StrokeTicksByColumn);
    const double everyMs = TicksMs(every, area, spanMs, rounds, StrokeEveryTick);
    // Both images are first filled in TicksMs, so this comparison needs at least one round.
    const bool same = merged == every;
    std::printf("%-9s %7d samples %7.0f ticks  paint %6.2f ms  ticks by column %5.2f ms  "
                "every tick %6.2f ms  same picture: %s\n",
                name, count, spanMs / 200, paintMs, mergedMs, everyMs, same ? "yes" : "NO");
    return same;
}

} // namespace

int main(int argc, char** argv)
{
    // The platform is chosen when QApplication is constructed, so the variable must be set before
    // it. A value from the user is kept.
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    // Text that is not a number gives 0 from atoi and is raised to 1, which keeps the divisions by
    // rounds valid.
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    std::printf("G-sensor curve at 1920 x 200, %d paints each\n", rounds);
    // A differing picture in the one-hour clip skips the ten-hour clip and makes the exit code 1.
    const bool ok = BenchClip("1 hour", 1, rounds) && BenchClip("10 hours", 10, rounds);
    return ok ? 0 : 1;
}
