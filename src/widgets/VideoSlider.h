#pragma once

#include "widgets/SkinnedSlider.h"

// The play-position slider, 0..1000 thousandths of the clip. A press jumps to the clicked
// place; moves while the button is held and the release send UM_SEEK to the parent.
class CVideoSlider : public CSkinnedSlider {
    Q_OBJECT
public:
    explicit CVideoSlider(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
