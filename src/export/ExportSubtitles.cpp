/*
 * Builds an ASS script by walking the track's fixes in time order and filling the time between
 * them with events that carry no fix. ExportSubtitles decides which span belongs to a fix and
 * which to a gap, EventList cuts each span to the stretch and writes it as a Dialogue line, and
 * OverlayText composes the words for that moment. Offsets stay on the recording's timeline
 * throughout; they become stretch-relative only when an event is written, so clock and G lookups
 * must use the unshifted offset.
 */
#include "export/ExportSubtitles.h"

#include "library/ListCells.h"
#include "parser/TextFormat.h"
#include "telemetry/SpeedText.h"

#include <algorithm>
#include <cmath>

namespace {

// Rounds to whole centiseconds once and splits that integer, so a carry reaches every field:
// 3661.239 s becomes 366124 and prints as 1:01:01.24. Negative times become zero.
std::string AssTime(double seconds)
{
    const int64_t cs = std::max<int64_t>(0, std::llround(seconds * 100));
    return FormatC("%d:%02d:%02d.%02d", static_cast<int>(cs / 360000),
                   static_cast<int>(cs / 6000 % 60), static_cast<int>(cs / 100 % 60),
                   static_cast<int>(cs % 100));
}

std::string Header(int width, int height)
{
    // PlayRes equals the picture size, so these are picture pixels. A height of 1080 gives text of
    // 54, margins of 45 and a box border of 9; a height of 90 falls back to the minimums 12, 4 and
    // 2.
    const int size = std::max(12, height / 20);
    const int margin = std::max(4, height / 24);
    return FormatC("[Script Info]\nScriptType: v4.00+\nPlayResX: %d\nPlayResY: %d\nWrapStyle: 2\n"
                   "ScaledBorderAndShadow: yes\n\n[V4+ Styles]\n"
                   "Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, "
                   "OutlineColour, BackColour, Bold, Italic, Underline, StrikeOut, ScaleX, ScaleY, "
                   "Spacing, Angle, BorderStyle, Outline, Shadow, Alignment, MarginL, MarginR, "
                   "MarginV, Encoding\n"
                   "Style: Data,Liberation Sans,%d,&H00FFFFFF,&H00FFFFFF,&H60000000,&H60000000,"
                   "0,0,0,0,100,100,0,0,3,%d,0,1,%d,%d,%d,1\n\n[Events]\n"
                   "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, "
                   "Text\n",
                   width, height, size, std::max(2, size / 6), margin, margin, margin);
}

class OverlayText {
public:
    // Keeps references only, so source and overlay must outlive this object.
    OverlayText(const ExportSource& source, const ExportOverlay& overlay, bool speedInKmh)
        : source_(source), overlay_(overlay), kmh_(speedInKmh)
    {
    }

    // The lines at offset: p is the fix shown there, or none.
    std::string At(double offset, const TrackPoint* p) const
    {
        std::vector<std::string> lines;
        if (overlay_.time) {
            // The fix's own time wins. Otherwise the clock is the track's start plus whole
            // seconds: start 1000 and offset 12.7 give 1012. With neither time known the line is
            // left out, as the sum would count from zero.
            const int64_t clock = p && p->time != 0
                                      ? p->time
                                      : source_.track.startTime +
                                            static_cast<int64_t>(std::floor(offset));
            if (source_.track.startTime != 0 || (p && p->time != 0))
                lines.push_back(GroupStartText(clock));
        }
        // Speed and position share one line, separated by three spaces only when both are chosen.
        std::string data;
        if (overlay_.speed) {
            const SpeedTexts speed = SpeedTextsFor(p ? p->speedKmh : 0, kmh_);
            // atoi keeps just the whole number at the front of the speed text.
            data = (p ? FormatC("%d", std::atoi(speed.speed.c_str())) : std::string("--")) + " " +
                   speed.unit;
        }
        if (overlay_.position) {
            if (!data.empty())
                data += "   ";
            // The sign moves into the letter: latitude -33.5 prints as 33.50000° S.
            data += p ? FormatC("%.5f\u00b0 %c  %.5f\u00b0 %c", std::fabs(p->latitude),
                                p->latitude < 0 ? 'S' : 'N', std::fabs(p->longitude),
                                p->longitude < 0 ? 'W' : 'E')
                      : std::string("GPS --");
        }
        if (!data.empty())
            lines.push_back(data);
        if (overlay_.gValues) {
            if (const ExportGSample* g = GAt(offset))
                lines.push_back(FormatC("G  x %+.2f  y %+.2f  z %+.2f", g->x, g->y, g->z));
        }
        std::string text;
        // \N is the hard line break of ASS; a real newline would end the Dialogue line.
        for (const std::string& line : lines)
            text += (text.empty() ? "" : "\\N") + line;
        return text;
    }

private:
    const ExportGSample* GAt(double offset) const
    {
        // Nearest sample by binary search, which needs the samples in offset order. With samples
        // at 1.0 and 1.5, offset 1.2 steps back to 1.0, while a tie at 1.25 keeps the later one.
        // There is no distance limit: an offset past the end gets the last sample, and null means
        // that there are none.
        const std::vector<ExportGSample>& samples = source_.gSamples;
        auto it = std::lower_bound(samples.begin(), samples.end(), offset,
                                   [](const ExportGSample& s, double t) { return s.offsetSeconds < t; });
        if (it == samples.end())
            return samples.empty() ? nullptr : &samples.back();
        if (it != samples.begin() && offset - (it - 1)->offsetSeconds < it->offsetSeconds - offset)
            --it;
        return &*it;
    }

    const ExportSource& source_;
    const ExportOverlay& overlay_;
    bool kmh_;
};

class EventList {
public:
    EventList(ExportStretch stretch, const OverlayText& text) : stretch_(stretch), text_(text) {}

    void Add(double from, double to, const TrackPoint* p)
    {
        from = std::max(from, stretch_.from);
        to = std::min(to, stretch_.to);
        // Half a centisecond is the finest step AssTime can show; a shorter, empty or reversed
        // span writes nothing, so callers need not check.
        if (to - from < 0.005)
            return;
        out_ += "Dialogue: 0," + AssTime(from - stretch_.from) + "," + AssTime(to - stretch_.from) +
                ",Data,,0,0,0,," + text_.At(from, p) + "\n";
    }
    // A stretch without a fix: one event per second of the recording's timeline.
    void AddGap(double from, double to)
    {
        from = std::max(from, stretch_.from);
        to = std::min(to, stretch_.to);
        while (to - from >= 0.005) {
            // Cuts at whole seconds of the recording, where the floored clock in At changes: 12.3
            // to 14.1 gives 12.3-13, 13-14 and 14-14.1.
            const double next = std::min(to, std::floor(from) + 1);
            Add(from, next, nullptr);
            from = next;
        }
    }
    const std::string& Text() const { return out_; }

private:
    ExportStretch stretch_;
    const OverlayText& text_;
    std::string out_;
};

} // namespace

std::string ExportSubtitles(const ExportSource& source, ExportStretch stretch,
                            const ExportOverlay& overlay, bool speedInKmh, int width, int height)
{
    const OverlayText text(source, overlay, speedInKmh);
    EventList events(stretch, text);
    // End of what is covered so far. For a stretch of 10 to 20 with fixes at 9.5, 10.5 and 14, the
    // fixes cover 10-10.5, 10.5-11.5 and 14-15, and gaps fill 11.5-14 and 15-20.
    double shownUntil = stretch.from;
    const std::vector<TrackPoint>& points = source.track.points;
    for (size_t i = 0; i < points.size(); ++i) {
        const TrackPoint& p = points[i];
        const double next = i + 1 < points.size() ? points[i + 1].offsetSeconds : stretch.to;
        const double end = std::min(next, p.offsetSeconds + kFixHoldSeconds);
        if (end <= stretch.from || p.offsetSeconds >= stretch.to)
            continue;
        events.AddGap(shownUntil, p.offsetSeconds);
        events.Add(p.offsetSeconds, end, &p);
        shownUntil = std::max(shownUntil, end);
    }
    // Covers the rest after the last fix, or the whole stretch when no fix falls into it.
    events.AddGap(shownUntil, stretch.to);
    return Header(width, height) + events.Text();
}
