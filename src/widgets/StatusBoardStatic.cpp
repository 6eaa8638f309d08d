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

void CStatusBoardStatic::SetProgress(int percent, const QString& text)
{
    percent_ = percent;
    text_ = text;
}

void CStatusBoardStatic::ShowProgress(int percent, const std::string& text)
{
    SetProgress(percent, QString::fromStdString(text));
    show();
    repaint();
}

const QImage& CStatusBoardStatic::BarImage()
{
    if (loadedBarId_ != barBitmapId_) {
        loadedBarId_ = barBitmapId_;
        if (!bar_.Load(barBitmapId_, ResourceType::Bitmap))
            bar_ = CGdiPlusBitmapResource();
    }
    return bar_.Image();
}

void CStatusBoardStatic::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const PixelRect client{0, 0, width(), height()};
    const StatusBoardParts parts = StatusBoardSplit(client, percent_);
    if (barBitmapId_ == 0)
        painter.fillRect(ToQRect(parts.filled), barColour_);
    else if (const QImage& bar = BarImage(); !bar.isNull())
        painter.fillRect(ToQRect(parts.filled), QBrush(bar));
    painter.fillRect(ToQRect(parts.unfilled), backColour_);
    painter.setPen(textColour_);
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text_);
    DrawEdge(painter, client, Edge::Raised);
}
