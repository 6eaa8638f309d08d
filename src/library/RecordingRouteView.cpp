/*
 * Remembers the track, clip and driven count last shown, and sends the map just the statements a
 * change calls for. Show must come before ShowDriven, which does nothing until a route is shown.
 * Redraw replays the remembered state in the same order: route, clip, driven part.
 */
#include "library/RecordingRouteView.h"

void CRecordingRouteView::SetStyle(RouteColour colour, const std::string& speedUnit)
{
    if (colour == colour_ && speedUnit == speedUnit_)
        return;
    colour_ = colour;
    speedUnit_ = speedUnit;
    if (shown_)
        Redraw();
}

void CRecordingRouteView::Show(RecordingTrack track, int32_t clip)
{
    // Compared before track_ is overwritten below. The clip list is checked too, since a group
    // number can stay the same while its clips change.
    const bool sameRoute = shown_ && !forgotten_ && track.group == track_.group &&
                           track.clips == track_.clips;
    forgotten_ = false;
    track_ = std::move(track);
    clip_ = clip;
    if (!sameRoute) {
        SendRoute();
        // The route's statements begin by clearing the page, so the driven count starts over with
        // them.
        drivenSent_ = 0;
    }
    shown_ = true;
    Send(CurrentClipStatement(track_, clip_));
}

void CRecordingRouteView::ShowDriven(double offsetSeconds)
{
    if (!shown_)
        return;
    const size_t count = DrivenPointCount(track_, offsetSeconds);
    if (count == drivenSent_)
        return;
    drivenSent_ = count;
    Send(DrivenStatement(count));
}

void CRecordingRouteView::Redraw()
{
    if (!shown_)
        return;
    SendRoute();
    Send(CurrentClipStatement(track_, clip_));
    if (drivenSent_ != 0)
        Send(DrivenStatement(drivenSent_));
}

void CRecordingRouteView::Clear()
{
    if (shown_)
        Send("recording_clear()");
    track_ = {};
    clip_ = -1;
    shown_ = false;
    forgotten_ = false;
    drivenSent_ = 0;
}

void CRecordingRouteView::Send(const std::string& statement) const
{
    if (map_)
        map_->RunScript(statement);
}

void CRecordingRouteView::SendRoute() const
{
    for (const std::string& statement : RecordingRouteStatements(track_, colour_, speedUnit_))
        Send(statement);
}
