#pragma once

#include "widgets/GdiPlusBitmap.h"

#include <QAbstractButton>
#include <QImage>
#include <array>
#include <memory>
#include <optional>

// The cached renderings of a skinned button: the standard and the alternate image set, each
// normal, pressed and hot, and the grey one.
enum class ButtonRendering { Normal, Pressed, Hot, AltNormal, AltPressed, AltHot, Grey };

// A push button drawn from a PNG image, with an optional alternate image set. Every rendering
// is made once, over the parent's pixels under the button, the first time the button is shown
// (or, when images arrive later, right after the paint that needed them); a state change then
// only copies one cached image.
class CGdipButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit CGdipButton(QWidget* parent = nullptr);

    // The standard image and, when given, the alternate one; repainted.
    void SetImages(std::unique_ptr<CGdiPlusBitmapResource> standard,
                   std::unique_ptr<CGdiPlusBitmapResource> alternate = nullptr);
    // A toggle flips between its two sets on each press.
    void SetToggle(bool toggle) { isToggle_ = toggle; }
    // Which set is drawn, and the grey picture whatever the state; both repaint.
    bool AltShown() const { return altShown_; }
    void SetAltShown(bool shown);
    bool Greyed() const { return greyed_; }
    void SetGreyed(bool greyed);
    bool Hovering() const { return hovering_; }

    // A cached rendering, null until made; and the one last drawn.
    const QImage& Rendering(ButtonRendering which) const;
    std::optional<ButtonRendering> CurrentRendering() const { return current_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool NeedsCaches() const;
    QImage CaptureBackground() const;
    QImage& Cache(ButtonRendering which);
    // Makes the renderings that are still missing. Must not run inside a paint event: it renders
    // the parent's background under the button.
    void BuildCaches();
    // Picks the rendering for the given pressed state, flipping a toggle's set on the first
    // pressed drawing of a press.
    ButtonRendering ChooseRendering(bool pressed);
    void SettleFlip();

    std::unique_ptr<CGdiPlusBitmapResource> stdImage_;
    std::unique_ptr<CGdiPlusBitmapResource> altImage_;
    bool isToggle_ = false;
    bool altShown_ = false;
    bool greyed_ = false;
    bool hovering_ = false;
    // Each the size of the button when they were made, indexed by ButtonRendering.
    std::array<QImage, 7> caches_;
    std::optional<ButtonRendering> current_;
    bool flipArmed_ = false;  // a press began and has not flipped the set yet
    bool buildQueued_ = false;
};
