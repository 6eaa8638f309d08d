#pragma once

#include "library/RecordingEvents.h"

#include <QColor>
#include <QString>

#include <functional>
#include <vector>

class QEvent;
class QPainter;
class QWidget;

// An event as the views mark it: the event and the text a pointer over its mark shows. The
// views that mark events (recording bar, position slider, G-sensor curve) hand out the mark under
// a point, so that a menu or a command can act on it.
struct EventMark {
    RecordingEvent event;
    QString tip;
};
using EventMarks = std::vector<EventMark>;

// The colour of a kind's symbol, as the map pages draw it.
QColor EventColour(EventKind kind);

// The kind's small symbol centred on (x, y): a disc of its colour with a sign (! shock, a
// triangle down for braking, up for acceleration, a bar for a locked clip), size pixels across.
void DrawEventSymbol(QPainter& painter, int x, int y, int size, EventKind kind);

// The mark whose column (xOf) lies within reach pixels of x, the nearest one; null when none.
const EventMark* EventMarkNear(const EventMarks& marks, int x, int reach,
                               const std::function<int(const EventMark&)>& xOf);

// For a tooltip event: shows the tip of the mark markAt finds under its pointer, or hides the
// tooltip, and returns true; false for any other event.
bool ShowEventMarkTip(QWidget& widget, QEvent* event,
                      const std::function<const EventMark*(int x)>& markAt);
