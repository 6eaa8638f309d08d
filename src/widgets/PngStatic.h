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

    std::unique_ptr<CGdiPlusBitmapResource> image; // none: nothing is drawn
    bool inColour = false;

protected:
    void paintEvent(QPaintEvent* event) override;
};
