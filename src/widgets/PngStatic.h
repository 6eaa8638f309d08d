#pragma once

#include "widgets/GdiPlusBitmap.h"

#include <QWidget>
#include <memory>

// A picture that shows one image scaled to its whole area, in colour or in grey. Like a plain
// static picture it lets mouse input through to its parent.
class CPngStatic : public QWidget {
    Q_OBJECT
public:
    explicit CPngStatic(QWidget* parent = nullptr);

    // The image (none: nothing is drawn) and whether it shows in colour; both repaint.
    void SetImage(std::unique_ptr<CGdiPlusBitmapResource> image);
    bool InColour() const { return inColour_; }
    void SetInColour(bool inColour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<CGdiPlusBitmapResource> image_;
    bool inColour_ = false;
};
