// The telemetry widgets with demo data, for the gallery: the G-sensor curve playing and
// stopped, compass headings, the speed in both units, the status board at 0, 50 and 100 %, the
// sliders and the video pane counting files.

#include "parser/TextFormat.h"
#include "widgets/GSensorCtrl.h"
#include "widgets/MySliderControl.h"
#include "widgets/PngCompassStatic.h"
#include "widgets/SpeedLabelStatic.h"
#include "widgets/StatusBoardStatic.h"
#include "widgets/VideoSlider.h"
#include "widgets/VideoStatic.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>
#include <vector>

namespace {

const QColor kHeading(230, 234, 238);
const QColor kLabel(150, 158, 168);

// Takes y by reference and moves it past the heading, 46 pixels in all: from y = 100 the text's
// baseline lands at 134 and y comes back as 146, the top of what is drawn next.
void Heading(QPainter& p, int& y, const QString& text)
{
    y += 18;
    p.setPen(kHeading);
    p.setFont(QFont(QStringLiteral("Liberation Sans"), 13, QFont::Bold));
    p.drawText(16, y + 16, text);
    y += 28;
}

// Here y is the baseline of the text, and the caller's position does not move.
void Label(QPainter& p, int x, int y, const QString& text)
{
    p.setPen(kLabel);
    p.setFont(QFont(QStringLiteral("Liberation Sans"), 8));
    p.drawText(x, y, text);
}

// A minute of braking, a bump and a curve at the camera's 16 samples a second, with a short
// run of zero samples on the Y axis.
std::vector<uint8_t> DemoSamples()
{
    std::vector<uint8_t> bytes;
    // 960 samples at 16 a second make 60 seconds. The braking pulls X down to about -41 between 20
    // and 24 s, the zero run on Y covers samples 500 to 539 (31.25 to 33.75 s), and the bump
    // swings Z between about 3 and 83, so each value fits a signed byte.
    for (int i = 0; i < 960; ++i) {
        const double t = i / 16.0;
        const int x = static_cast<int>(std::lround(12 * std::sin(t / 4) - (t > 20 && t < 24 ? 30 : 0)));
        const int y = (i >= 500 && i < 540) ? 0 : static_cast<int>(std::lround(-6 + 8 * std::cos(t / 3)));
        const int z = static_cast<int>(std::lround(43 + (t > 40 && t < 41 ? 40 * std::sin(t * 20) : 2 * std::sin(t * 3))));
        // Samples are interleaved as X, Y, Z. The cast through int8_t keeps the sign in two's
        // complement, so -41 is stored as 215.
        bytes.insert(bytes.end(), {uint8_t(int8_t(x)), uint8_t(int8_t(y)), uint8_t(int8_t(z))});
    }
    return bytes;
}

} // namespace

int DrawTelemetryWidgets(QPainter& p, int y)
{
    Heading(p, y, QStringLiteral("G-sensor curve (580 x 66): playing at 0:21, Y hidden by a legend click, stopped"));
    const std::vector<uint8_t> samples = DemoSamples();
    CGSensorCtrl curve;
    curve.resize(580, 66);
    // The count is in samples of three bytes, so 2880 bytes give 960.
    curve.AddData(static_cast<int>(samples.size() / 3), samples.data());
    curve.UpdateTimeScale();
    // Samples per millisecond: 16 / 1000. The play time of 21000 ms below therefore falls on
    // sample 336, inside the braking.
    curve.SetSampleRate(0.016);
    curve.SetPlayTime(21000);
    curve.render(&p, QPoint(16, y));
    y += 74;
    curve.render(&p, QPoint(16, y)); // lays out the legend before the click
    // The box is read only after a render, because drawing is what places the legend. The press
    // and the release both go to a point 4 pixels inside it, and sendEvent delivers them at once,
    // so the next render already shows the result.
    const PixelRect yBox = curve.LegendBoxes()[kChannelY];
    const QPoint onY(yBox.left + 4, yBox.top + 4);
    QMouseEvent press(QEvent::MouseButtonPress, onY, curve.mapToGlobal(onY), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, onY, curve.mapToGlobal(onY), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&curve, &press);
    QApplication::sendEvent(&curve, &release);
    curve.render(&p, QPoint(16, y));
    y += 74;
    curve.SetPlayTime(0);
    curve.SetStopped(true);
    curve.render(&p, QPoint(16, y));
    y += 74;

    Heading(p, y, QStringLiteral("Compass (32 x 32) by heading, the grey rose without a fix; speed read-out"));
    CPngCompassStatic compass;
    compass.resize(32, 32);
    for (unsigned id = 167; id <= 174; ++id)
        compass.AddFrame(id);
    // 22 and 23 lie on either side of 22.5, the half-way point between two of the eight directions
    // 45 degrees apart. 400 tries a heading beyond a full turn, equal to 40.
    const int headings[] = {0, 22, 23, 45, 90, 180, 315, 400};
    for (int i = 0; i < 8; ++i) {
        compass.SetHeading(headings[i]);
        // DrawChildren alone leaves out the widget's window background, so the sheet's near-black
        // stays visible around the rose.
        compass.render(&p, QPoint(16 + i * 50, y), QRegion(), QWidget::DrawChildren);
        Label(p, 16 + i * 50, y + 46, QStringLiteral("%1°").arg(headings[i]));
    }
    compass.SetFrame(0);
    compass.render(&p, QPoint(16 + 8 * 50, y), QRegion(), QWidget::DrawChildren);
    Label(p, 16 + 8 * 50, y + 46, QStringLiteral("no fix"));

    CSpeedLabelStatic speed;
    speed.resize(90, 30);
    const std::pair<uint16_t, bool> speeds[] = {{0, true}, {100, true}, {100, false}, {250, false}};
    for (int i = 0; i < 4; ++i) {
        // SwitchUnit is called only when the unit differs from the wanted one, so the row does not
        // depend on the unit the widget starts with. The label below gives the input in km/h even
        // where the read-out is in MPH.
        if (speed.UnitKmh() != speeds[i].second)
            speed.SwitchUnit();
        speed.SetSpeed(true, speeds[i].first);
        speed.render(&p, QPoint(470 + i * 100, y - 2));
        Label(p, 470 + i * 100, y + 46, QStringLiteral("%1 km/h").arg(speeds[i].first));
    }
    y += 60;

    Heading(p, y, QStringLiteral("Status board at 0, 50 and 100 %; position and volume sliders; video pane while loading"));
    CStatusBoardStatic board;
    board.resize(200, 22);
    board.SetBarBitmap(189);
    for (int i = 0; i < 3; ++i) {
        board.SetProgress(i * 50, QString::fromStdString(FormatC("%d %c", i * 50, '%')));
        board.render(&p, QPoint(16 + i * 220, y));
    }
    y += 34;

    QWidget window;
    window.resize(640, 60);
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(5, 5, 5));
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    auto* position = new CVideoSlider(&window);
    position->setGeometry(5, 5, 580, 20);
    position->setValue(350);
    auto* volume = new CMySliderControl(&window);
    volume->setGeometry(5, 34, 80, 20);
    volume->setValue(70);
    window.show();
    // The sliders need a shown parent with a filled background and a round of events before the
    // render, since the volume slider captures what lies under it.
    QApplication::processEvents();
    window.render(&p, QPoint(16, y));
    y += 68;

    CVideoStatic pane;
    pane.resize(320, 120);
    pane.SetBusy(true);
    pane.SetBusyNumber(1234);
    pane.render(&p, QPoint(16, y));
    y += 128;
    return y;
}
