#pragma once

// A digital zoom into a video picture: how large it is shown and which part of it is in view.
// Positions are fractions of the picture (0 = left or top edge, 1 = right or bottom edge), so the
// zoom holds for every clip of the same recording whatever its pixel size.
struct VideoZoom {
    static constexpr double kMinScale = 1.0;
    static constexpr double kMaxScale = 8.0;
    // Each wheel notch: three notches double the picture.
    static constexpr double kStep = 1.26;

    double scale = 1.0;
    // The top-left corner of the part in view.
    double left = 0.0;
    double top = 0.0;

    bool Zoomed() const { return scale > kMinScale; }
    bool operator==(const VideoZoom&) const = default;
};

// The borders cut off a picture, in its own pixels: what libVLC's crop takes.
struct VideoCrop {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool Empty() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    bool operator==(const VideoCrop&) const = default;
};

// The zoom after `notches` wheel notches (positive: in) with the pointer at (x, y), a fraction of
// the shown picture: the point of the picture under the pointer stays under it. The scale stays
// within 1 ... 8 and the part in view inside the picture.
VideoZoom ZoomedAt(const VideoZoom& zoom, int notches, double x, double y);
// The zoom with the picture dragged by (dx, dy), fractions of the shown picture: the picture
// follows the pointer, as far as its edges allow.
VideoZoom Panned(const VideoZoom& zoom, double dx, double dy);
// The crop that shows the zoom's part of a picture of width x height pixels, with the picture's
// proportions (so the video keeps its place in its pane); none for an unzoomed or unknown picture.
VideoCrop CropOf(const VideoZoom& zoom, int width, int height);
