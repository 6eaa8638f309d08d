#pragma once

#include "library/LibraryViews.h"
#include "widgets/GdiPlusBitmap.h"

#include <QColor>
#include <QString>
#include <QWidget>

// The copy-progress board: a bar filled to a percentage (tiled with the bar bitmap, or in the
// bar colour without one), the rest in the background colour, a centred text (in the text colour
// over the bar, in a colour that stands out from the background beyond it) and a raised edge.
// Hidden except while clips are copied.
class CStatusBoardStatic : public QWidget, public IStatusBoard {
    Q_OBJECT
public:
    explicit CStatusBoardStatic(QWidget* parent = nullptr);

    // Shows the board with the bar at percent and the text, repainted at once.
    void ShowProgress(int percent, const std::string& text) override;
    void Hide() override { hide(); }

    // The bar and text without showing the board (the next paint draws them).
    void SetProgress(int percent, const QString& text);
    // The bitmap the bar is tiled with; 0 fills it in the bar colour.
    void SetBarBitmap(unsigned id) { barBitmapId_ = id; }
    void SetBarColour(const QColor& colour) { barColour_ = colour; }
    void SetTextColour(const QColor& colour) { textColour_ = colour; }
    int Percent() const { return percent_; }
    const QString& Text() const { return text_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QImage& BarImage();

    int percent_ = 0;
    QString text_;
    QColor backColour_{5, 5, 5};
    QColor textColour_{5, 5, 5};
    QColor barColour_{5, 5, 5};
    unsigned barBitmapId_ = 0;
    CGdiPlusBitmapResource bar_;
    unsigned loadedBarId_ = 0;
};
