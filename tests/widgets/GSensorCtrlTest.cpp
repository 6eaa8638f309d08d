/*
 * Renders the G-sensor chart into an image and checks curves, legend, play marker and mouse
 * handling by exact pixel positions. The Chart fixture builds a minute of constant samples; a test
 * may alter the bytes and then calls Load, which hands them to the control. Painting lays out the
 * legend, so Rendered has to run before the legend boxes are read, and again after a change that
 * moves them.
 */
#include "widgets/CellHeightFont.h"
#include "widgets/GSensorCtrl.h"
#include "widgets/WidgetTestSupport.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <gtest/gtest.h>

namespace {

// The curves are matched by exact colour, so these values must equal the ones the control draws
// with.
const QRgb kYellow = Rgb(255, 255, 0);
const QRgb kGreen = Rgb(60, 255, 60);
const QRgb kRed = Rgb(255, 60, 60);
const QRgb kBlue = Rgb(0, 0, 255);

// A 400 x 80 chart (plot 24..398 x 20..72, centre row 46) with a minute of samples at the
// default rate: x = 32 (row 39), y = -32 (row 52), z = 96 (row 26).
struct Chart : testing::Test {
    CMessageRecorder parent;
    CGSensorCtrl* ctrl = new CGSensorCtrl(&parent);
    std::vector<uint8_t> bytes;

    Chart()
    {
        parent.resize(420, 100);
        ctrl->setGeometry(0, 0, 400, 80);
        // A sample is three signed bytes, x, y, z, stored unsigned. The rows follow from 46 -
        // value x 26 / 128, cut to whole pixels: 32 gives 39.5, so row 39, and -32 gives 52.5, so
        // row 52.
        for (int i = 0; i < 960; ++i)
            bytes.insert(bytes.end(), {uint8_t(32), uint8_t(-32), uint8_t(96)});
    }

    void Load(int32_t playMs = 30000)
    {
        ctrl->ClearData();
        ctrl->AddData(static_cast<int>(bytes.size() / 3), bytes.data());
        ctrl->UpdateTimeScale();
        // The rate is in samples per millisecond: 960 / 0.016 = 60000 ms, the full minute.
        ctrl->SetSampleRate(0.016);
        ctrl->SetStopped(false);
        ctrl->SetPlayTime(playMs);
    }

    // How many pixels of colour the rectangle holds.
    static int CountIn(const QImage& image, const PixelRect& r, QRgb colour)
    {
        // Right and bottom are exclusive, and the rectangle is cut to the image, so one that
        // reaches outside reads no invalid pixel.
        int n = 0;
        for (int y = std::max(r.top, 0); y < std::min(r.bottom, image.height()); ++y)
            for (int x = std::max(r.left, 0); x < std::min(r.right, image.width()); ++x)
                n += Pixel(image, x, y) == colour;
        return n;
    }
    // Channel-coloured text pixels: the text is smoothed, so look for the hue, not the exact
    // colour.
    static int ColouredTextPixels(const QImage& image, const PixelRect& r, GSensorChannel c)
    {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y) {
            for (int x = r.left; x < r.right; ++x) {
                const QColor p = QColor::fromRgb(image.pixel(x, y));
                // Smoothing on black dims all channels together, so green and red are tested by
                // ratio: green at half brightness, about (30, 127, 30), still passes. Yellow fails
                // both ratio tests because its red and green are equal.
                const bool match = c == kChannelX ? p.red() > 120 && p.green() > 120 && p.blue() < 40
                                 : c == kChannelY ? p.green() > 120 && p.red() < p.green() / 2
                                                  : p.red() > 120 && p.green() < p.red() / 2;
                n += match;
            }
        }
        return n;
    }
    // Smoothed grey text of an inactive entry.
    static int GreyTextPixels(const QImage& image, const PixelRect& r)
    {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y) {
            for (int x = r.left; x < r.right; ++x) {
                const QColor p = QColor::fromRgb(image.pixel(x, y));
                // The lower limit keeps the black background, which is also grey, from being
                // counted.
                n += p.red() == p.green() && p.green() == p.blue() && p.red() > 60;
            }
        }
        return n;
    }
    // The plot without its left and right columns and its top row, so the axis and the top line
    // stay out of the colour counts.
    PixelRect Plot() const { return {25, 21, 397, 72}; }
};

TEST_F(Chart, DrawsEachCurveOnItsRowAndTheMarkerAtThePlayTime)
{
    Load(30000);
    const QImage image = Rendered(*ctrl);
    // The columns lie on both sides of the marker, which covers the curves at 210 and 211.
    for (const int x : {30, 124, 300, 396}) {
        EXPECT_EQ(Pixel(image, x, 39), kYellow) << x;
        EXPECT_EQ(Pixel(image, x, 52), kGreen) << x;
        EXPECT_EQ(Pixel(image, x, 26), kRed) << x;
    }
    EXPECT_EQ(Pixel(image, 124, 46), Rgb(255, 255, 255)) << "centre line";
    EXPECT_EQ(Pixel(image, 24, 60), Rgb(102, 102, 102)) << "time axis";
    EXPECT_EQ(Pixel(image, 24, 15), Rgb(102, 102, 102)) << "long tick above the top line";
    // The marker: trunc(30000 x 374 / 60000) + 24 = 211, two pixels wide, from top - 4.
    for (const int y : {16, 30, 46, 75})
        EXPECT_EQ(Pixel(image, 211, y), kBlue) << y;
    // The marker reaches one pixel to the left of its computed position, so it fills columns 210
    // and 211 and leaves 212 black.
    EXPECT_EQ(Pixel(image, 210, 30), kBlue);
    EXPECT_EQ(Pixel(image, 212, 30), Rgb(0, 0, 0));
    EXPECT_EQ(Pixel(image, 211, 77), Rgb(0, 0, 0)) << "ends 4 pixels below the plot";
}

TEST_F(Chart, AZeroRunIsBridgedOnItsOwnAxis)
{
    for (int i = 100; i < 150; ++i)
        bytes[i * 3 + 1] = 0; // y of samples 100..149: columns 39..58 (2.57 samples each)
    Load();
    const QImage image = Rendered(*ctrl);
    // One column more on each side than the run itself, so the joins to the neighbouring samples
    // are checked too.
    for (int x = 24 + 38; x <= 24 + 59; ++x) {
        EXPECT_EQ(Pixel(image, x, 52), kGreen) << "line across the run at " << x;
        EXPECT_EQ(Pixel(image, x, 39), kYellow) << x;
    }
    // Rows 47 to 51 lie between the green curve and the centre row. A curve that fell to 0 G would
    // have to cross them.
    EXPECT_EQ(CountIn(image, {25, 47, 397, 52}, kGreen), 0) << "the run is not drawn at 0 G";
}

TEST_F(Chart, LegendShowsTheValuesInTheChannelColours)
{
    // 30000 ms x 0.016 = sample 480. The legend scales by 3 / 128: 127 gives 2.9766 G, and the
    // unchanged y of -32 gives -0.7500 G.
    bytes[480 * 3] = 127; // x at 30 s: "X: 2.9766 G    "
    Load(30000);
    const QImage image = Rendered(*ctrl);
    const auto& boxes = ctrl->LegendBoxes();
    QFontMetrics metrics(FontWithCellHeight("Arial", 13));
    // The trailing blanks are part of the entry's width, so they belong in the measured text.
    EXPECT_EQ(boxes[kChannelX].Width(), metrics.horizontalAdvance("X: 2.9766 G    "));
    EXPECT_EQ(boxes[kChannelY].Width(), metrics.horizontalAdvance("Y: -0.7500 G    "));
    EXPECT_EQ(boxes[kChannelX].left, 41) << "active entries are pushed by one pixel";
    EXPECT_EQ(boxes[kChannelX].top, 3);
    for (int c = 0; c < kChannelCount; ++c)
        EXPECT_GT(ColouredTextPixels(image, boxes[c], GSensorChannel(c)), 10) << c;
    // The bright 3-D frame of an active entry: top-left 130, bottom-right 80.
    const PixelRect frame = boxes[kChannelX].Inflated(1);
    // Three pixels down keeps the probe off the corner, where the two frame colours meet. The
    // right bound is exclusive, hence the - 1.
    EXPECT_EQ(Pixel(image, frame.left, frame.top + 3), Rgb(130, 130, 130));
    EXPECT_EQ(Pixel(image, frame.right - 1, frame.top + 3), Rgb(80, 80, 80));
}

TEST_F(Chart, StoppedShowsNoCurvesAGreyLegendAndTheMarkerAtTheStart)
{
    Load(30000);
    ctrl->SetPlayTime(0);
    ctrl->SetStopped(true);
    const QImage image = Rendered(*ctrl);
    // The text is outside the plot rectangle, so only curve pixels could be found here.
    for (const QRgb colour : {kYellow, kGreen, kRed})
        EXPECT_EQ(CountIn(image, Plot(), colour), 0);
    // At play time 0 the marker's position is the plot's left edge, 24, on top of the time axis.
    EXPECT_EQ(Pixel(image, 24, 30), kBlue) << "marker at the left edge";
    const auto& boxes = ctrl->LegendBoxes();
    EXPECT_EQ(boxes[kChannelX].left, 40) << "inactive entries are not pushed";
    for (int c = 0; c < kChannelCount; ++c) {
        EXPECT_EQ(ColouredTextPixels(image, boxes[c], GSensorChannel(c)), 0) << c;
        EXPECT_GT(GreyTextPixels(image, boxes[c]), 5) << c;
    }
    const PixelRect frame = boxes[kChannelX].Inflated(1);
    EXPECT_EQ(Pixel(image, frame.left, frame.top + 3), Rgb(100, 100, 100));
    EXPECT_EQ(Pixel(image, frame.right - 1, frame.top + 3), Rgb(50, 50, 50));
}

TEST_F(Chart, WithoutSamplesTheLegendReadsZeroAndIsInactive)
{
    ctrl->ClearData();
    ctrl->UpdateTimeScale();
    // A rate of 0 gives no clip length to scale by. The span is read after Rendered because the
    // paint settles it.
    ctrl->SetSampleRate(0);
    ctrl->SetPlayTime(5000);
    const QImage image = Rendered(*ctrl);
    EXPECT_DOUBLE_EQ(ctrl->Timeline().SpanMs(), 20000) << "a paint without rate spans 20 s";
    EXPECT_EQ(ctrl->LegendBoxes()[kChannelX].Width(),
              QFontMetrics(FontWithCellHeight("Arial", 13)).horizontalAdvance("X: 0.0000 G    "));
    EXPECT_GT(GreyTextPixels(image, ctrl->LegendBoxes()[kChannelX]), 5);
    EXPECT_EQ(Pixel(image, 124, 46), Rgb(255, 255, 255));
}

TEST_F(Chart, ALegendReleaseTogglesItsChannel)
{
    Load();
    Rendered(*ctrl); // lays out the legend
    // Copied, not referenced: the box shifts by a pixel when its entry is switched off and painted
    // again.
    const PixelRect y = ctrl->LegendBoxes()[kChannelY];
    const QPoint onY(y.left + 5, y.top + 5);

    Click(ctrl, onY);
    EXPECT_FALSE(ctrl->ChannelVisible(kChannelY));
    QImage image = Rendered(*ctrl);
    EXPECT_EQ(CountIn(image, Plot(), kGreen), 0) << "green curve hidden";
    // The area is 372 columns wide and a flat curve has at least a pixel in nearly each; 300
    // leaves room for the marker.
    EXPECT_GT(CountIn(image, Plot(), kYellow), 300);
    EXPECT_EQ(ColouredTextPixels(image, ctrl->LegendBoxes()[kChannelY], kChannelY), 0);
    EXPECT_GT(GreyTextPixels(image, ctrl->LegendBoxes()[kChannelY]), 5);

    // Only the release point counts: a press elsewhere released on the entry toggles it back.
    SendMouse(ctrl, QEvent::MouseButtonPress, QPoint(300, 60));
    // Read again after the last paint, as the grey entry has moved.
    const PixelRect greyY = ctrl->LegendBoxes()[kChannelY];
    SendMouse(ctrl, QEvent::MouseButtonRelease, QPoint(greyY.left + 5, greyY.top + 5));
    EXPECT_TRUE(ctrl->ChannelVisible(kChannelY));
    image = Rendered(*ctrl);
    EXPECT_GT(CountIn(image, Plot(), kGreen), 300);

    // Between the entries, and a press on an entry released elsewhere: nothing.
    const PixelRect x = ctrl->LegendBoxes()[kChannelX];
    // Three pixels past the right end of the x entry is in the gap before the next one.
    Click(ctrl, QPoint(x.right + 3, x.top + 5));
    SendMouse(ctrl, QEvent::MouseButtonPress, QPoint(x.left + 3, x.top + 3));
    SendMouse(ctrl, QEvent::MouseButtonRelease, QPoint(300, 60));
    for (int c = 0; c < kChannelCount; ++c)
        EXPECT_TRUE(ctrl->ChannelVisible(GSensorChannel(c)));
    // The chart keeps its presses: the window under it would start moving on one.
    EXPECT_EQ(parent.presses, 0);
}

TEST_F(Chart, SwallowsDoubleClicks)
{
    Load();
    Rendered(*ctrl);
    // A double click arrives in place of a second press, so it has to be kept from the parent
    // separately.
    SendMouse(ctrl, QEvent::MouseButtonDblClick, QPoint(200, 40));
    EXPECT_EQ(parent.doubleClicks, 0);
    for (int c = 0; c < kChannelCount; ++c)
        EXPECT_TRUE(ctrl->ChannelVisible(GSensorChannel(c)));
}

TEST_F(Chart, ResizingRelaysOutPlotAndLabels)
{
    Load(60000);
    // Qt holds back the resize event of a hidden widget, so the window is shown before the size
    // changes.
    parent.show();
    ctrl->resize(600, 200);
    // The margins stay as they were at 400 x 80: 24 left, 20 top, 2 right and 8 bottom.
    EXPECT_EQ(ctrl->PlotRect(), (PixelRect{24, 20, 598, 192}));
    const QImage image = Rendered(*ctrl);
    EXPECT_EQ(Pixel(image, 300, 20 + 172 / 2), Rgb(255, 255, 255));
    // 60000 x 574 / 60000 + 24 = 598, just past the last plot column but still inside the
    // 600-pixel control.
    EXPECT_EQ(Pixel(image, 24 + 574, 100), kBlue) << "marker at the end of the clip";
    // "-3G" at y = 5 x 30 - 10 + 20 = 160: white text on black near x = 4..20.
    int white = 0;
    for (int y = 160; y < 170; ++y)
        for (int x = 4; x < 22; ++x)
            white += qGray(image.pixel(x, y)) > 128;
    EXPECT_GT(white, 5);
}

TEST(CellHeightFont, GivesTheRequestedCellHeight)
{
    for (const int cell : {10, 13}) {
        // The cell height is the font's full line height, ascent plus descent, and not its pixel
        // size, so the metrics are what is compared.
        const QFont font = FontWithCellHeight("Arial", cell);
        EXPECT_NEAR(QFontMetricsF(font).height(), cell, 0.5) << "pixel size " << font.pixelSize();
    }
}

} // namespace

TEST_F(Chart, DataOperationsReportWhatTheyDid)
{
    ctrl->ClearData();
    // The result is a flag and not a count: two samples give 1, as does a negative number, and
    // only zero gives 0.
    EXPECT_EQ(ctrl->AddData(0, bytes.data()), 0);
    EXPECT_EQ(ctrl->AddData(-5, bytes.data()), 1); // appends nothing
    EXPECT_EQ(ctrl->AddData(2, bytes.data()), 1);
}
