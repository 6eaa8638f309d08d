/*
 * Draws the image it owns stretched over the widget. The grey version is computed anew in each
 * paint, so switching the colour mode needs no more than a repaint.
 */
#include "widgets/PngStatic.h"

#include "widgets/ColorMatrix.h"

#include <QPainter>

CPngStatic::CPngStatic(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void CPngStatic::SetImage(std::unique_ptr<CGdiPlusBitmapResource> image)
{
    image_ = std::move(image);
    update();
}

void CPngStatic::SetInColour(bool inColour)
{
    inColour_ = inColour;
    update();
}

void CPngStatic::paintEvent(QPaintEvent*)
{
    // Nothing is painted here, so the parent's background stays visible.
    if (!image_ || image_->IsEmpty())
        return;
    QPainter painter(this);
    const QImage& image = image_->Image();
    DrawImageScaled(painter, inColour_ ? image : ApplyColorMatrix(image, kGreyMatrix), rect());
}
