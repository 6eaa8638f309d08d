#pragma once

#include "widgets/GdiPlusBitmap.h"

#include <QAbstractButton>
#include <QImage>
#include <memory>

// A push button drawn from a PNG image, with an optional alternate image set. Every rendering
// (normal, pressed, hot, grey) is made once, over the parent's pixels under the button, the
// first time the button is shown (or, when images arrive later, right after the paint that
// needed them); a state change then only copies one cached image.
//
// The owner hands over stdImage (and altImage), sets hasAltImage, isToggle, altShown and
// greyed, and calls update().
class CGdipButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit CGdipButton(QWidget* parent = nullptr);

    bool hasAltImage = false; // an alternate image set exists
    bool greyed = false;      // draw the grey image whatever the state
    bool isToggle = false;    // each press flips altShown
    bool hovering = false;    // the pointer rests on the button
    bool tracking = false;    // enter/leave notification is armed
    bool altShown = false;    // draw the alternate image set

    std::unique_ptr<CGdiPlusBitmapResource> altImage;
    std::unique_ptr<CGdiPlusBitmapResource> stdImage;

    // Cached renderings, each the size of the button when they were made.
    QImage stdNormal, stdPressed, stdHot;
    QImage altNormal, altPressed, altHot;
    QImage greyCache;
    const QImage* current = nullptr; // the rendering last chosen

    // Makes the renderings that are still missing. Must not run inside a paint event: it renders
    // the parent's background under the button.
    void BuildCaches();

    // Picks the rendering for the given pressed state (flipping a toggle's set on the first
    // pressed drawing of a press) and stores it in `current`.
    const QImage* ChooseRendering(bool pressed);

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
    void SettleFlip();

    bool flipArmed_ = false;  // a press began and has not flipped the set yet
    bool buildQueued_ = false;
};
