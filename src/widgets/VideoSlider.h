#pragma once

#include "widgets/EventMark.h"
#include "widgets/SkinnedSlider.h"

// The play-position slider, 0..1000 thousandths of the clip, with the clip's events ticked. A press jumps to the clicked
// place; moves while the button is held and the release send UM_SEEK to the parent.
class CVideoSlider : public CSkinnedSlider {
    Q_OBJECT
public:
    explicit CVideoSlider(QWidget* parent = nullptr);

    // The current clip's events (clipMs long), ticked under the thumb's channel.
    void ShowEvents(EventMarks marks, uint32_t clipMs);
    const EventMarks& Events() const { return events_; }
    // The event whose tick lies within 3 pixels of column x; null when none.
    const EventMark* EventAt(int x) const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int EventX(const EventMark& mark) const;

    EventMarks events_;
    uint32_t clipMs_ = 0;
};
