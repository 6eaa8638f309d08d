#include "widgets/GdipButton.h"

#include "widgets/ColorMatrix.h"
#include "widgets/FocusMark.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

namespace {

using enum ButtonRendering;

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

void CGdipButton::SetImages(std::unique_ptr<CGdiPlusBitmapResource> standard,
                            std::unique_ptr<CGdiPlusBitmapResource> alternate)
{
    stdImage_ = std::move(standard);
    altImage_ = std::move(alternate);
    update();
}

void CGdipButton::SetAltShown(bool shown)
{
    altShown_ = shown;
    update();
}

void CGdipButton::SetGreyed(bool greyed)
{
    greyed_ = greyed;
    update();
}

const QImage& CGdipButton::Rendering(ButtonRendering which) const
{
    return caches_[static_cast<size_t>(which)];
}

QImage& CGdipButton::Cache(ButtonRendering which)
{
    return caches_[static_cast<size_t>(which)];
}

QSize CGdipButton::sizeHint() const
{
    return stdImage_ && !stdImage_->IsEmpty() ? stdImage_->Size() : QSize(16, 16);
}

bool CGdipButton::NeedsCaches() const
{
    if (!stdImage_ || stdImage_->IsEmpty() || size().isEmpty())
        return false;
    return Rendering(Normal).isNull() || (altImage_ && Rendering(AltNormal).isNull());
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
    if (Cache(Normal).isNull()) {
        RenderSet(background, stdImage_->Image(), {&Cache(Normal), &Cache(Pressed), &Cache(Hot)});
        if (Cache(Grey).isNull())
            Cache(Grey) = Render(background, ApplyColorMatrix(stdImage_->Image(), kGreyMatrix), full);
    }
    if (altImage_ && !altImage_->IsEmpty() && Cache(AltNormal).isNull())
        RenderSet(background, altImage_->Image(),
                  {&Cache(AltNormal), &Cache(AltPressed), &Cache(AltHot)});
    if (!current_)
        current_ = Normal;
}

ButtonRendering CGdipButton::ChooseRendering(bool pressed)
{
    if (greyed_)
        return Grey;
    if (isToggle_ && pressed && flipArmed_) {
        altShown_ = !altShown_;
        flipArmed_ = false;
    }
    if (pressed)
        return altShown_ ? AltPressed : Pressed;
    if (hovering_)
        return altShown_ ? AltHot : Hot;
    return altShown_ ? AltNormal : Normal;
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
    current_ = ChooseRendering(isDown());
    const QImage& rendering = Rendering(*current_);
    // No painter at all while there is nothing to draw: an empty painter opened here before the
    // pictures were cached kept the window's glow title off the screen.
    if (rendering.isNull() && !hasFocus())
        return;
    QPainter painter(this);
    if (!rendering.isNull())
        painter.drawImage(0, 0, rendering);
    DrawFocusMark(painter, *this);
}

void CGdipButton::showEvent(QShowEvent* event)
{
    QAbstractButton::showEvent(event);
    BuildCaches();
}

void CGdipButton::enterEvent(QEnterEvent* event)
{
    hovering_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void CGdipButton::leaveEvent(QEvent* event)
{
    hovering_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

// A toggle flips its set on the first pressed drawing of a press, however often Qt repaints a
// held button; when no drawing happened during the press (a hidden window), it flips here.
void CGdipButton::SettleFlip()
{
    if (flipArmed_ && isDown())
        current_ = ChooseRendering(true);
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

// Enter and Return press the focused button as a click does (a toggle flips its set).
void CGdipButton::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && event->modifiers() == Qt::NoModifier) {
        if (!event->isAutoRepeat() && !isDown() && isEnabled()) {
            flipArmed_ = true;
            animateClick();
            SettleFlip();
        }
        return;
    }
    const bool press = (event->key() == Qt::Key_Space || event->key() == Qt::Key_Select)
                       && !event->isAutoRepeat() && !isDown();
    flipArmed_ = press;
    QAbstractButton::keyPressEvent(event);
    SettleFlip();
}
