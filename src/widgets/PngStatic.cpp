#include "widgets/PngStatic.h"

#include "widgets/ColorMatrix.h"

#include <QPainter>

CPngStatic::CPngStatic(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void CPngStatic::paintEvent(QPaintEvent*)
{
    if (!image || image->IsEmpty())
        return;
    QPainter painter(this);
    DrawImageScaled(painter, inColour ? image->Image() : ApplyColorMatrix(image->Image(), kGreyMatrix),
                    rect());
}
