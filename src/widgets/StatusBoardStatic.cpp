#include "widgets/StatusBoardStatic.h"

#include "telemetry/StatusBoardFill.h"
#include "widgets/Edge3D.h"

#include <QPainter>

namespace {
QRect ToQRect(const PixelRect& r)
{
    return QRect(r.left, r.top, r.Width(), r.Height());
}
} // namespace

CStatusBoardStatic::CStatusBoardStatic(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CStatusBoardStatic::ShowProgress(int percentDone, const std::string& progressText)
{
    percent = percentDone;
    text = QString::fromStdString(progressText);
    show();
    repaint();
}

const QImage& CStatusBoardStatic::BarImage()
{
    if (loadedBarId_ != barBitmapId) {
        loadedBarId_ = barBitmapId;
        if (!bar_.Load(barBitmapId, ResourceType::Bitmap))
            bar_ = CGdiPlusBitmapResource();
    }
    return bar_.Image();
}

void CStatusBoardStatic::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const PixelRect client{0, 0, width(), height()};
    const StatusBoardParts parts = StatusBoardSplit(client, percent);
    if (barBitmapId == 0)
        painter.fillRect(ToQRect(parts.filled), barColor);
    else if (const QImage& bar = BarImage(); !bar.isNull())
        painter.fillRect(ToQRect(parts.filled), QBrush(bar));
    painter.fillRect(ToQRect(parts.unfilled), backColor);
    painter.setPen(textColor);
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text);
    DrawEdge(painter, client, Edge::Raised);
}
