#include "widgets/GdipButton.h"

#include "widgets/ColorMatrix.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

namespace {

// One rendering: the background, then the image drawn into `target`.
QImage Render(const QImage& background, const QImage& image, const QRect& target)
{
    QImage surface = background;
    QPainter painter(&surface);
    DrawImageScaled(painter, image, target);
    return surface;
}

struct ImageSet {
    QImage* normal;
    QImage* pressed;
    QImage* hot;
};

void RenderSet(const QImage& background, const QImage& image, const ImageSet& set)
{
    const QRect full(QPoint(0, 0), background.size());
    *set.normal = Render(background, image, full);
    if (set.pressed->isNull())
        *set.pressed = Render(background, image, full.translated(1, 1));
    if (set.hot->isNull())
        *set.hot = Render(background, ApplyColorMatrix(image, kHotMatrix), full);
}

} // namespace

CGdipButton::CGdipButton(QWidget* parent) : QAbstractButton(parent) {}

QSize CGdipButton::sizeHint() const
{
    return stdImage && !stdImage->IsEmpty() ? stdImage->Size() : QSize(16, 16);
}

bool CGdipButton::NeedsCaches() const
{
    if (!stdImage || stdImage->IsEmpty() || size().isEmpty())
        return false;
    return stdNormal.isNull() || (hasAltImage && altImage && altNormal.isNull());
}

QImage CGdipButton::CaptureBackground() const
{
    QImage background(size(), QImage::Format_ARGB32_Premultiplied);
    background.fill(Qt::transparent);
    if (QWidget* owner = parentWidget())
        owner->render(&background, QPoint(), QRegion(geometry()), QWidget::DrawWindowBackground);
    return background;
}

void CGdipButton::BuildCaches()
{
    if (!NeedsCaches())
        return;
    const QImage background = CaptureBackground();
    const QRect full(QPoint(0, 0), background.size());
    if (stdNormal.isNull()) {
        RenderSet(background, stdImage->Image(), {&stdNormal, &stdPressed, &stdHot});
        if (greyCache.isNull())
            greyCache = Render(background, ApplyColorMatrix(stdImage->Image(), kGreyMatrix), full);
    }
    if (hasAltImage && altImage && !altImage->IsEmpty() && altNormal.isNull())
        RenderSet(background, altImage->Image(), {&altNormal, &altPressed, &altHot});
    if (!current)
        current = &stdNormal;
}

const QImage* CGdipButton::ChooseRendering(bool pressed)
{
    if (greyed) {
        current = &greyCache;
        return current;
    }
    if (isToggle && pressed && flipArmed_) {
        altShown = !altShown;
        flipArmed_ = false;
    }
    if (pressed)
        current = altShown ? &altPressed : &stdPressed;
    else if (hovering)
        current = altShown ? &altHot : &stdHot;
    else
        current = altShown ? &altNormal : &stdNormal;
    return current;
}

void CGdipButton::paintEvent(QPaintEvent*)
{
    if (NeedsCaches() && !buildQueued_) {
        // The background cannot be rendered from inside a paint: build right after it.
        buildQueued_ = true;
        QTimer::singleShot(0, this, [this] {
            buildQueued_ = false;
            BuildCaches();
            update();
        });
    }
    const QImage* rendering = ChooseRendering(isDown());
    if (rendering && !rendering->isNull()) {
        QPainter painter(this);
        painter.drawImage(0, 0, *rendering);
    }
}

void CGdipButton::showEvent(QShowEvent* event)
{
    QAbstractButton::showEvent(event);
    BuildCaches();
}

void CGdipButton::enterEvent(QEnterEvent* event)
{
    tracking = true;
    hovering = true;
    update();
    QAbstractButton::enterEvent(event);
}

void CGdipButton::leaveEvent(QEvent* event)
{
    tracking = false;
    hovering = false;
    update();
    QAbstractButton::leaveEvent(event);
}

// A toggle flips its set on the first pressed drawing of a press, however often Qt repaints a
// held button; when no drawing happened during the press (a hidden window), it flips here.
void CGdipButton::SettleFlip()
{
    if (flipArmed_ && isDown())
        ChooseRendering(true);
    flipArmed_ = false;
}

void CGdipButton::mousePressEvent(QMouseEvent* event)
{
    flipArmed_ = event->button() == Qt::LeftButton;
    QAbstractButton::mousePressEvent(event);
    SettleFlip();
}

// A fast second click arrives as a double-click: it is one more press.
void CGdipButton::mouseDoubleClickEvent(QMouseEvent* event)
{
    mousePressEvent(event);
}

void CGdipButton::keyPressEvent(QKeyEvent* event)
{
    const bool press = (event->key() == Qt::Key_Space || event->key() == Qt::Key_Select)
                       && !event->isAutoRepeat() && !isDown();
    flipArmed_ = press;
    QAbstractButton::keyPressEvent(event);
    SettleFlip();
}
