/*
 * Shows one pre-drawn frame at a time, chosen by an index that counts frames from 1 and keeps 0
 * for a grey copy of the first.
 */
#include "widgets/PngCompassStatic.h"

#include "telemetry/CompassFrame.h"
#include "widgets/ColorMatrix.h"

#include <QPainter>

CPngCompassStatic::CPngCompassStatic(QWidget* parent) : QWidget(parent)
{
}

bool CPngCompassStatic::AddFrame(unsigned id)
{
    CGdiPlusBitmapResource frame;
    if (!frame.Load(id))
        return false;
    if (frames_.empty())
        greyRose_ = ApplyColorMatrix(frame.Image(), kGreyMatrix);
    frames_.push_back(std::move(frame));
    return true;
}

void CPngCompassStatic::SetHeading(int degrees)
{
    // Without a result the frame already on show stays.
    if (const auto frame = CompassFrameFor(degrees, static_cast<unsigned>(frames_.size())))
        frameIndex_ = *frame;
    update();
}

int CPngCompassStatic::SetFrame(unsigned index)
{
    // The size itself is valid: with 8 frames, index 8 is the last one, stored at position 7.
    if (index > frames_.size())
        return 0;
    frameIndex_ = index;
    update();
    return 1;
}

void CPngCompassStatic::paintEvent(QPaintEvent*)
{
    if (frames_.empty() || frameIndex_ > frames_.size())
        return;
    QPainter painter(this);
    const QImage& image = frameIndex_ == 0 ? greyRose_ : frames_[frameIndex_ - 1].Image();
    DrawImageScaled(painter, image, rect());
}
