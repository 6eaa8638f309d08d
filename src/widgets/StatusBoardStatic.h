#pragma once

#include "library/LibraryViews.h"
#include "widgets/GdiPlusBitmap.h"

#include <QColor>
#include <QString>
#include <QWidget>

// The copy-progress board: a bar filled to `percent` (tiled with the bar bitmap, or in
// barColor without one), the rest in backColor, a centred text and a raised edge. Hidden except
// while clips are copied.
class CStatusBoardStatic : public QWidget, public IStatusBoard {
    Q_OBJECT
public:
    explicit CStatusBoardStatic(QWidget* parent = nullptr);

    // Shows the board with the bar at percent and the text, repainted at once.
    void ShowProgress(int percent, const std::string& text) override;
    void Hide() override { hide(); }

    // The owner writes these and then repaints the board.
    int percent = 0;
    QString text;
    QColor backColor{5, 5, 5};
    QColor textColor{5, 5, 5};
    QColor barColor{5, 5, 5};
    unsigned barBitmapId = 0;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QImage& BarImage();

    CGdiPlusBitmapResource bar_;
    unsigned loadedBarId_ = 0;
};
