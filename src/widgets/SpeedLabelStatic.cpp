/*
 * Keeps a speed and a unit flag and paints the two texts made from them. A change of either
 * rebuilds the texts before it asks for a repaint, because painting draws only the stored texts.
 */
#include "widgets/SpeedLabelStatic.h"

#include "telemetry/SpeedText.h"
#include "widgets/GlowText.h"

#include <QMouseEvent>
#include <QPainter>

CSpeedLabelStatic::CSpeedLabelStatic(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    RebuildTexts();
}

void CSpeedLabelStatic::SetSpeed(bool show, uint16_t kmh)
{
    showSpeed_ = show;
    speedKmh_ = kmh;
    RebuildTexts();
    update();
}

void CSpeedLabelStatic::SwitchUnit()
{
    unitKmh_ = !unitKmh_;
    RebuildTexts();
    update();
}

void CSpeedLabelStatic::RebuildTexts()
{
    // The stored speed stays in km/h whatever the unit, so switching back and forth adds no
    // rounding error.
    const SpeedTexts texts = SpeedTextsFor(speedKmh_, unitKmh_);
    speedText_ = QString::fromStdString(texts.speed);
    unitText_ = QString::fromStdString(texts.unit);
}

void CSpeedLabelStatic::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(5, 5, 5));
    // With the speed hidden only the background is painted; the texts are still kept up to date.
    if (showSpeed_) {
        DrawGlowSpeed(painter, speedText_, 0, 10, 20);
        DrawGlowSpeed(painter, unitText_, 40, 18, 12);
    }
}

void CSpeedLabelStatic::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        SwitchUnit();
}
