#pragma once

#include <QWidget>

// A pane behind the video area: it paints the window's near-black, so that the bands beside a
// fitted video never keep stale pixels (nothing here erases under a pane that draws nothing).
// It keeps its left presses from the window, and a double-click sends UM_VIDEO_DBLCLK to the
// parent.
class CVideoStaticBg : public QWidget {
    Q_OBJECT
public:
    explicit CVideoStaticBg(QWidget* parent = nullptr);

    // The main window's record of whether the video surface in front of this pane is hidden.
    bool SurfaceHidden() const { return surfaceHidden_; }
    void SetSurfaceHidden(bool hidden) { surfaceHidden_ = hidden; }
    // A 2-pixel sunken edge around the pane (the normal mode; none in the full view); repainted.
    void SetSunkenEdge(bool sunken);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    bool surfaceHidden_ = true;
    bool sunkenEdge_ = true;
};
