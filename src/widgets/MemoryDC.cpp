/*
 * Gives drawing code a transparent image to paint on and puts it onto the target on destruction,
 * so the target painter must outlive the object.
 */
#include "widgets/MemoryDC.h"

#include <QPaintDevice>

CMemoryDC::CMemoryDC(QPainter& target, QRect rect)
    : target_(target), rect_(rect),
      offScreen_(target.device() && target.device()->devType() != QInternal::Printer)
{
    if (rect_.isEmpty()) {
        rect_ = target.hasClipping() ? target.clipBoundingRect().toAlignedRect()
                                     : QRect(0, 0, target.device()->width(), target.device()->height());
    }
    if (!offScreen_)
        return;
    surface_ = QImage(rect_.size(), QImage::Format_ARGB32_Premultiplied);
    surface_.fill(Qt::transparent);
    painter_.emplace(&surface_);
    // With a rectangle starting at (40, 10), that point lands on (0, 0) of the image.
    painter_->translate(-rect_.topLeft());
}

CMemoryDC::~CMemoryDC()
{
    if (!offScreen_)
        return;
    // Painting must end before the image is read.
    painter_.reset();
    target_.save();
    // Source mode replaces instead of blending, so unpainted pixels overwrite the target too.
    target_.setCompositionMode(QPainter::CompositionMode_Source);
    target_.drawImage(rect_.topLeft(), surface_);
    target_.restore();
}
