/*
 * Builds each bar from live widgets on a surface of its own and returns a picture of it. A render
 * function creates a CBarSurface, which paints the background and its decoration, places child
 * widgets on it, and passes it to Grab, which shows it, lets events run and captures it. The bar
 * owns its children, so they are destroyed with it when the function returns and only the image
 * survives. A QApplication must exist before either function is called.
 */
#include "WindowBars.h"

#include "widgets/GdipButton.h"
#include "widgets/GlowText.h"
#include "widgets/MySliderControl.h"
#include "widgets/PngCompassStatic.h"
#include "widgets/PngStatic.h"
#include "widgets/SpeedLabelStatic.h"

#include <QApplication>
#include <QPainter>

namespace {

// A strip of the window's surface: its near-black, and what the window paints on it itself.
class CBarSurface : public QWidget {
public:
    enum class Decoration { Title, Grip };

    explicit CBarSurface(Decoration decoration) : decoration_(decoration) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(5, 5, 5));
        if (decoration_ == Decoration::Grip) {
            painter.setPen(QColor(150, 150, 150));
            const int r = width(), b = height();
            // Each stroke joins the bottom edge to the right edge at 45 degrees. In a 960 x 60 bar
            // the longest runs from (935, 60) to (960, 35).
            for (int d : {25, 20, 15, 10})
                painter.drawLine(r - d, b, r, b - d);
        }
        if (decoration_ == Decoration::Title)
            DrawGlowTitle(painter, QStringLiteral("              PC Viewer"), 24);
    }

private:
    const Decoration decoration_;
};

// An alternate of 0 means there is no second picture, and the button then does not toggle either.
void AddButton(QWidget& bar, unsigned id, QRect at, unsigned alternate = 0)
{
    auto* button = new CGdipButton(&bar);
    button->setGeometry(at);
    button->SetImages(LoadedPicture(id), alternate ? LoadedPicture(alternate) : nullptr);
    button->SetToggle(alternate != 0);
}

void AddPicture(QWidget& bar, unsigned id, QRect at, bool inColour)
{
    auto* picture = new CPngStatic(&bar);
    picture->setGeometry(at);
    picture->SetImage(LoadedPicture(id));
    picture->SetInColour(inColour);
}

QImage Grab(QWidget& bar)
{
    bar.show();
    QApplication::processEvents(); // the volume slider captures what lies under it
    return bar.grab().toImage();
}

} // namespace

QImage RenderTopBar(int w)
{
    CBarSurface bar(CBarSurface::Decoration::Title);
    bar.resize(w, 80);
    AddPicture(bar, 157, {13, 4, 154, 65}, true);
    AddPicture(bar, 150, {387, 11, 29, 26}, false);
    auto* compass = new CPngCompassStatic(&bar);
    compass->setGeometry(476, 8, 32, 32);
    for (unsigned id = 167; id <= 174; ++id)
        compass->AddFrame(id);
    compass->SetHeading(45);
    auto* speed = new CSpeedLabelStatic(&bar);
    speed->setGeometry(594, 2, 90, 32);
    speed->SetSpeed(true, 87);
    // The first pair is spelled out so that the element type of the list can be deduced; the
    // others convert to it. These x positions count from the right edge, so below a width of 883
    // the first button would run into the speed read-out, which ends at 684.
    for (auto [id, x] : {std::pair{1045u, w - 199}, {187u, w - 179}, {188u, w - 159}})
        AddButton(bar, id, {x, 11, 16, 16});
    for (auto [id, x] : {std::pair{154u, w - 113}, {153u, w - 86}, {152u, w - 59}, {151u, w - 32}})
        AddButton(bar, id, {x, 2, 25, 25});
    return Grab(bar);
}

QImage RenderBottomBar(int w)
{
    CBarSurface bar(CBarSurface::Decoration::Grip);
    const int h = 60;
    bar.resize(w, h);
    const std::pair<unsigned, int> files[] = {{139, 8}, {140, 56}, {141, 104}, {142, 152}, {138, 200}};
    for (auto [id, x] : files)
        AddButton(bar, id, {x, h - 44, 48, 36});
    // The y offsets differ with the heights so that the push buttons share a lower edge 8 pixels
    // above the bottom: 48 - 40, 56 - 48 and 44 - 36 all give 8. The sound button and the slider
    // end 16 above it.
    AddButton(bar, 137, {268, h - 48, 40, 40});
    AddButton(bar, 133, {309, h - 48, 40, 40});
    AddButton(bar, 129, {350, h - 56, 48, 48}, 132);
    AddButton(bar, 136, {399, h - 48, 40, 40});
    AddButton(bar, 156, {450, h - 40, 12, 24}, 155);
    auto* volume = new CMySliderControl(&bar);
    volume->setGeometry(464, h - 36, 80, 20);
    volume->setValue(70);
    AddButton(bar, 143, {w - 195, h - 40, 32, 32}, 176);
    // Steps of 34 leave 2 pixels between the 32-pixel buttons. The last one ends 27 pixels from
    // the right edge, just clear of the grip's longest stroke at 25.
    const std::pair<unsigned, int> features[] = {{145, 161}, {146, 127}, {147, 93}, {148, 59}};
    for (auto [id, fromRight] : features)
        AddButton(bar, id, {w - fromRight, h - 40, 32, 32});
    return Grab(bar);
}
