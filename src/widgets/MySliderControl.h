#pragma once

#include "widgets/SkinnedSlider.h"

#include <QPixmap>

// The volume slider, 0..100. A press jumps to the clicked place; moves while the button is
// held and the release send UM_VOLUME_CHANGED to the parent. It draws over a copy of the
// parent's pixels under it, taken again whenever it moves or changes size.
class CMySliderControl : public CSkinnedSlider {
    Q_OBJECT
public:
    explicit CMySliderControl(QWidget* parent = nullptr);

    // Copies the parent's pixels under the slider (outside any paint) and repaints.
    void CaptureBackground();
    bool HasBackground() const { return !background_.isNull(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void RenewBackground();

    QPixmap background_;
    bool capturePending_ = false;
};
