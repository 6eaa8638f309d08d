#include "widgets/StatusBoardStatic.h"

#include "telemetry/StatusBoardFill.h"
#include "widgets/Edge3D.h"

#include <QPainter>
#include <cstdlib>
#include <utility>

namespace {
QRect ToQRect(const PixelRect& r)
{
    return QRect(r.left, r.top, r.Width(), r.Height());
}

// colour when it stands out from background, else white or black, whichever does.
QColor Contrasting(const QColor& colour, const QColor& background)
{
    const int back = qGray(background.rgb());
    if (std::abs(qGray(colour.rgb()) - back) > 96)
        return colour;
    return back < 128 ? QColor(Qt::white) : QColor(Qt::black);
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
    // The text colour is chosen for the bar; where the bar has not reached, the text is drawn in
    // a colour that stands out from the background, so that a long text can be read whole.
    const QColor unfilledText = Contrasting(textColour_, backColour_);
    for (const auto& [part, colour] :
         {std::pair{parts.filled, textColour_}, std::pair{parts.unfilled, unfilledText}}) {
        painter.setClipRect(ToQRect(part));
        painter.setPen(colour);
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text_);
    }
    painter.setClipping(false);
    DrawEdge(painter, client, Edge::Raised);
}
