#pragma once

#include "library/LibraryViews.h"

#include <QPointer>
#include <QWidget>

// A video pane: a native window that libVLC draws into, near-black without video. While clips
// are loaded it shows a large glowing count of the files examined. A double-click sends
// UM_VIDEO_DBLCLK to the parent; as a top-level window, dragging it moves the window.
class CVideoStatic : public QWidget, public IProgressView {
    Q_OBJECT
public:
    explicit CVideoStatic(QWidget* parent = nullptr);

    // Whether the count is shown.
    void SetBusy(bool busy) { busy_ = busy; }
    bool Busy() const { return busy_; }
    void SetBusyNumber(int filesSeen) override { busyNumber_ = filesSeen; }
    int BusyNumber() const { return busyNumber_; }
    // Repaints the pane at once.
    void RepaintNow() override { repaint(); }
    // Where double-clicks go: the parent, or the window set here (a pane shown as a top-level
    // window of its own has no parent).
    void SetMessageTarget(QObject* target) { messageTarget_ = target; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    bool busy_ = false;
    int busyNumber_ = 0;
    QPointer<QObject> messageTarget_;
};
