#pragma once

#include <QImage>
#include <QPainter>
#include <QRect>
#include <optional>

// An off-screen surface for one rectangle of a target painter: draw through Painter() in the
// target's coordinates; the destructor copies the surface back to the target at the rectangle.
// A printer target is drawn on directly.
class CMemoryDC {
public:
    // An empty rect stands for the target's clip box (or its whole device without a clip).
    CMemoryDC(QPainter& target, QRect rect = {});
    ~CMemoryDC();
    CMemoryDC(const CMemoryDC&) = delete;
    CMemoryDC& operator=(const CMemoryDC&) = delete;

    QPainter& Painter() { return offScreen_ ? *painter_ : target_; }
    QRect Rect() const { return rect_; }
    bool IsOffScreen() const { return offScreen_; }

private:
    QPainter& target_;
    QRect rect_;
    QImage surface_;
    std::optional<QPainter> painter_;
    bool offScreen_;
};
