#pragma once

#include "library/LibraryViews.h"
#include "widgets/GdiPlusBitmap.h"

#include <QImage>
#include <QWidget>
#include <vector>

// The heading-up compass: one of the pre-drawn rose frames for the heading, or the first frame
// in grey when there is no heading (frame index 0).
class CPngCompassStatic : public QWidget, public ICompass {
    Q_OBJECT
public:
    explicit CPngCompassStatic(QWidget* parent = nullptr);

    // Appends PNG resource `id` as the next frame; false (and nothing added) when it is missing
    // or cannot be decoded.
    bool AddFrame(unsigned id);
    // Shows the frame nearest to the heading (any number of degrees). Needs frames.
    void SetHeading(int degrees) override;
    // Shows frame `index` (0: the grey rose); an index beyond the frames changes nothing and
    // returns 0, else 1.
    int SetFrame(unsigned index) override;

    unsigned FrameIndex() const { return frameIndex_; }
    size_t FrameCount() const { return frames_.size(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<CGdiPlusBitmapResource> frames_;
    QImage greyRose_;
    unsigned frameIndex_ = 0;
};
