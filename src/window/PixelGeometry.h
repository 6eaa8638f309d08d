#pragma once

// Plain pixel geometry for the widgets' layout computations (left/top inclusive, right/bottom
// exclusive, as the controls' client rectangles are).
struct PixelPoint {
    int x = 0;
    int y = 0;
    bool operator==(const PixelPoint&) const = default;
};

struct PixelRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    bool Contains(int x, int y) const { return left <= x && x < right && top <= y && y < bottom; }
    PixelRect Inflated(int d) const { return {left - d, top - d, right + d, bottom + d}; }
    PixelRect Offset(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
    // Inside out edges pulled back: right no less than left, bottom no less than top.
    PixelRect Ordered() const
    {
        return {left, top, right < left ? left : right, bottom < top ? top : bottom};
    }
    bool operator==(const PixelRect&) const = default;
};

// A floating value as a pixel coordinate: truncated toward zero, and kept inside a range that
// any painter handles (no NaN or infinity reaches pixel arithmetic).
int TruncToPixel(double value);
