/*
 * Searches the listed clips for events in the background and marks them on the views. Find drops
 * the old events, clears the marks through Publish and starts a search; its result comes back
 * through Take, which publishes again. Publish rewrites the group tooltips and forces Follow to
 * redraw, while Follow on its own redraws only when the current clip or shown group has changed.
 * The views are optional, and each pointer is tested before use.
 */
#include "app/WindowEvents.h"

#include "library/ClipLibrary.h"
#include "library/LibraryViews.h"
#include "parser/TextFormat.h"
#include "settings/AppSettings.h"
#include "settings/AppText.h"
#include "ui/QorGroupListCtrl.h"
#include "widgets/GSensorCtrl.h"
#include "widgets/RecordingBar.h"
#include "widgets/VideoSlider.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <atomic>
#include <memory>
#include <set>

namespace {

// The numeric value of a kind picks its text, so renumbering the enum changes the names. Ids 304
// and 305 are used by MarkGroups for its counts.
int KindTextId(EventKind kind)
{
    return 300 + static_cast<int>(kind);
}

QString KindName(EventKind kind)
{
    return QString::fromStdString(LoadAppString(KindTextId(kind)));
}

// "Shock, 0:07.3, 1.43 G": the kind, the time in the clip and the strength.
QString TipOf(const RecordingEvent& e)
{
    // Fractions below a tenth are cut off, not rounded: 83950 ms gives 839 tenths, shown as
    // 1:23.9.
    const int64_t tenths = e.timeMs / 100;
    QString tip = KindName(e.kind) +
                  QString::fromStdString(FormatC(", %lld:%02lld.%lld",
                                                 static_cast<long long>(tenths / 600),
                                                 static_cast<long long>(tenths / 10 % 60),
                                                 static_cast<long long>(tenths % 10)));
    if (e.strengthG)
        tip += QString::fromStdString(FormatC(", %.2f G", *e.strengthG));
    return tip;
}

double StoredThreshold()
{
    // The setting is kept in tenths of a G and limited to 0 to 10 G: 25 gives 2.5, a stray 150
    // gives 10.0.
    const int tenths = CAppSettings::Instance().ReadInt(SettingsKey::Ui, SettingsKey::ShockThreshold,
                                                        static_cast<int>(kDefaultShockThresholdG * 10));
    return std::clamp(tenths, 0, 100) / 10.0;
}

// recording_events([lat, lon, kind, ...], ["tip", ...]) for the events that have a place.
std::string MapStatement(const std::vector<RecordingEvent>& events)
{
    std::string flat;
    QJsonArray tips;
    for (const RecordingEvent& e : events) {
        // An event without a place is left out of both arrays, so the n-th tip still belongs to
        // the n-th triple of numbers.
        if (!e.place)
            continue;
        flat += FormatC("%s%.6f,%.6f,%d", flat.empty() ? "" : ",", e.place->latitude,
                        e.place->longitude, static_cast<int>(e.kind));
        tips.append(TipOf(e));
    }
    return "recording_events([" + flat + "], " +
           QJsonDocument(tips).toJson(QJsonDocument::Compact).toStdString() + ")";
}

} // namespace

// Only the threshold is read here; the first search starts with ListsFilled or a changed
// threshold.
CWindowEvents::CWindowEvents(const CClipLibrary& library, EventViews views)
    : library_(library), views_(views), threshold_(StoredThreshold())
{
}

void CWindowEvents::ApplyThreshold()
{
    // Exact comparison works because both values come from the same whole tenths divided by 10.
    const double threshold = StoredThreshold();
    if (threshold == threshold_)
        return;
    threshold_ = threshold;
    Find();
}

// The search reads copies of the list; its result comes back on this thread and counts only
// when no newer search has started since.
void CWindowEvents::Find()
{
    // The old search is stopped and the marks are cleared before anything new starts, so no view
    // shows events of a list that is gone. For an empty list it ends there, with known_ still
    // false.
    work_.Abandon();
    const unsigned generation = ++generation_;
    events_.clear();
    known_ = false;
    Publish();
    if (library_.Groups().empty())
        return;
    // Shared by the search and its canceller, so the flag lives until the last of them lets go.
    auto stop = std::make_shared<std::atomic<bool>>(false);
    const auto search = [this, generation, stop, clips = library_.Clips(),
                         groups = library_.Groups(), threshold = threshold_] {
        auto found = std::make_shared<std::vector<RecordingEvent>>(
            FindListEvents(clips, groups, threshold, [&stop] { return stop->load(); }));
        // A stopped search may have returned only part of the events, so its result is not posted.
        if (stop->load())
            return;
        work_.Post([this, generation, found] {
            // The stop flag catches a search that is still running; this check catches a result
            // already posted when the next Find began.
            if (generation == generation_)
                Take(std::move(*found));
        });
    };
    work_.Start(search, [stop] { *stop = true; }, nullptr);
}

void CWindowEvents::Take(std::vector<RecordingEvent> events)
{
    events_ = std::move(events);
    // Set even when no event was found, which tells "none" from "not searched yet".
    known_ = true;
    Publish();
}

void CWindowEvents::Publish()
{
    // Resets the remembered clip and group to the "nothing marked" value, so that Follow does not
    // return early although the clip is the same but its events are new.
    markedClip_ = markedGroup_ = -2;
    MarkGroups();
    Follow();
}

std::vector<RecordingEvent> CWindowEvents::ShownRecordingEvents() const
{
    return EventsOfGroup(events_, library_.ShownRecording().group);
}

EventMarks CWindowEvents::MarksOf(const std::vector<RecordingEvent>& events) const
{
    EventMarks marks;
    for (const RecordingEvent& e : events)
        marks.push_back({e, TipOf(e)});
    return marks;
}

void CWindowEvents::Follow()
{
    const int clip = library_.CurrentClip();
    const int group = library_.ShownRecording().group;
    // Cheap to call repeatedly: without a change of clip or group no view is touched.
    if (clip == markedClip_ && group == markedGroup_)
        return;
    markedClip_ = clip;
    markedGroup_ = group;
    MarkViews();
}

void CWindowEvents::MarkViews()
{
    const std::vector<RecordingEvent> recording = ShownRecordingEvents();
    // An event belongs to the current clip when it is the clip's own, or when both clips lead to
    // the same read clip. With current clip 5 read from 4, an event of clip 4 counts if that clip
    // is read from 4 too. A negative result leaves only the first test.
    const int read = library_.ShownRecording().ReadClipFor(markedClip_, library_.Clips());
    std::vector<RecordingEvent> clip;
    for (const RecordingEvent& e : recording) {
        if (e.clip == markedClip_ || (read >= 0 && library_.ShownRecording().ReadClipFor(e.clip, library_.Clips()) == read))
            clip.push_back(e);
    }
    if (views_.bar)
        views_.bar->ShowEvents(MarksOf(recording));
    // Without a valid current clip the slider gets a length of 0.
    const uint32_t clipMs = markedClip_ >= 0 && markedClip_ < library_.ClipCount()
                                ? library_.Clips()[static_cast<size_t>(markedClip_)].info.durationMs
                                : 0;
    if (views_.slider)
        views_.slider->ShowEvents(MarksOf(clip), clipMs);
    if (views_.curve)
        views_.curve->ShowEvents(MarksOf(clip));
    // Kept so that RedrawMap can send it again to a page loaded later. Without placed events it
    // still holds a call with two empty lists, which is sent like any other.
    mapStatement_ = MapStatement(recording);
    RedrawMap();
}

void CWindowEvents::RedrawMap()
{
    if (views_.map && !mapStatement_.empty())
        views_.map->RunScript(mapStatement_);
}

// "3 events: shock, hard braking" per group, the kinds in the order of their first event.
void CWindowEvents::MarkGroups()
{
    if (!views_.groups)
        return;
    // Groups without events are visited too: their empty text replaces a tooltip from an earlier
    // search.
    for (const ClipGroup& group : library_.Groups()) {
        const std::vector<RecordingEvent> of = EventsOfGroup(events_, group.number);
        QString text;
        if (!of.empty()) {
            text = of.size() == 1 ? QString::fromStdString(LoadAppString(304))
                                  : QString::fromStdString(LoadAppString(305))
                                        .replace(QStringLiteral("%d"), QString::number(of.size()));
            // The set only tells whether a kind is new; the list keeps the order. Shock, braking,
            // shock counts as 3 events but names two kinds.
            std::set<EventKind> seen;
            QStringList kinds;
            for (const RecordingEvent& e : of) {
                if (seen.insert(e.kind).second)
                    kinds << KindName(e.kind);
            }
            text += QStringLiteral(": ") + kinds.join(QStringLiteral(", "));
        }
        views_.groups->SetGroupEvents(group.number, text);
    }
}
