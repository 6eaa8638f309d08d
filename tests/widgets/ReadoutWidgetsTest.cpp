/*
 * Renders three read-out widgets off screen and compares their pixels and state: a speed label, a
 * compass picture and a progress board. The fixtures give every widget a fixed size, since the
 * expected columns and sample points are worked out from it. The checks read (5, 5, 5) as the dark
 * background and (255, 0, 255) as a place the widget left unpainted.
 */
#include "widgets/PngCompassStatic.h"
#include "widgets/SpeedLabelStatic.h"
#include "widgets/StatusBoardStatic.h"
#include "widgets/WidgetTestSupport.h"

#include <QColor>
#include <gtest/gtest.h>

namespace {

int PixelsOtherThan(const QImage& image, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += Pixel(image, x, y) != colour;
    return n;
}

struct SpeedLabel : testing::Test {
    CMessageRecorder window;
    // The window owns the label as its Qt parent and deletes it, so the fixture has no destructor.
    CSpeedLabelStatic* label = new CSpeedLabelStatic(&window);
    SpeedLabel()
    {
        window.resize(200, 60);
        label->setGeometry(100, 5, 90, 30);
    }
};

TEST_F(SpeedLabel, ShowsKilometresUntilADoubleClickSwitchesToMiles)
{
    // The number is padded with spaces to three characters, as " 62" below also shows.
    EXPECT_EQ(label->SpeedText(), "  0");
    EXPECT_EQ(label->UnitText(), "Km/h");
    label->SetSpeed(true, 100);
    EXPECT_EQ(label->SpeedText(), "100");

    Click(label, QPoint(10, 10));
    EXPECT_TRUE(label->UnitKmh()) << "a single click changes nothing";
    SendMouse(label, QEvent::MouseButtonDblClick, QPoint(10, 10));
    EXPECT_EQ(label->SpeedText(), " 62");
    EXPECT_EQ(label->UnitText(), "MPH");
    label->SetSpeed(true, 250);
    // Both mile figures fit a division by 1.6 with the fraction dropped: 100 / 1.6 = 62.5 gives 62
    // and 250 / 1.6 = 156.25 gives 156. With 1.609 the second would be 155.
    EXPECT_EQ(label->SpeedText(), "156") << "the unit stays for later speeds";
    SendMouse(label, QEvent::MouseButtonDblClick, QPoint(10, 10));
    EXPECT_EQ(label->SpeedText(), "250");
    EXPECT_EQ(label->UnitText(), "Km/h");
}

TEST_F(SpeedLabel, LetsMouseInputThroughToTheWindow)
{
    // childAt() passes over hidden children, so without show() the null result would prove nothing
    // about mouse input.
    window.show();
    EXPECT_EQ(window.childAt(110, 10), nullptr) << "the window gets clicks over the read-out";
}

TEST_F(SpeedLabel, DrawsTheGlowingSpeedOnlyWhenShown)
{
    const QRgb background = Rgb(5, 5, 5);
    label->SetSpeed(true, 87);
    EXPECT_GT(PixelsOtherThan(Rendered(*label), background), 100);
    // Both units are tried, as the hidden state must suppress the unit text as well as the number.
    for (const bool kmh : {true, false}) {
        if (label->UnitKmh() != kmh)
            label->SwitchUnit();
        label->SetSpeed(false, 87);
        EXPECT_EQ(PixelsOtherThan(Rendered(*label), background), 0) << "only the background";
    }
}

struct Compass : testing::Test {
    CPngCompassStatic compass;
    Compass()
    {
        compass.resize(32, 32);
        // Adding order sets the frame number: picture 167 becomes frame 1 and 174 becomes frame 8.
        for (unsigned id = 167; id <= 174; ++id)
            EXPECT_TRUE(compass.AddFrame(id));
    }
};

TEST_F(Compass, PicksTheFrameForTheHeading)
{
    // Each frame covers 45 degrees centred on its direction, so the first border lies at 22.5,
    // between 22 and 23. Frame numbers fall as the heading grows: 45 gives 8, 90 gives 7, 315
    // gives 2. A heading past 360 wraps: 400 is 40, nearest to 45, hence 8.
    const std::pair<int, unsigned> table[] = {{0, 1},  {22, 1},  {23, 8}, {45, 8},
                                              {90, 7}, {315, 2}, {400, 8}};
    for (const auto& [heading, frame] : table) {
        compass.SetHeading(heading);
        EXPECT_EQ(compass.FrameIndex(), frame) << heading << " degrees: picture " << 166 + frame;
    }
}

TEST_F(Compass, FramesOutsideTheTableAreRefused)
{
    EXPECT_FALSE(compass.AddFrame(9999));
    EXPECT_EQ(compass.FrameCount(), 8u);
    compass.SetHeading(90);
    // With eight frames, 9 is out of range: the call returns 0 and the frame chosen for 90 degrees
    // stays. Frame 0 is accepted although it is not one of the added pictures.
    EXPECT_EQ(compass.SetFrame(9), 0);
    EXPECT_EQ(compass.FrameIndex(), 7u);
    EXPECT_EQ(compass.SetFrame(0), 1);
    EXPECT_EQ(compass.FrameIndex(), 0u);

    CPngCompassStatic empty;
    empty.resize(32, 32);
    empty.SetHeading(90);
    EXPECT_EQ(empty.FrameIndex(), 0u);
    EXPECT_EQ(PixelsOtherThan(Rendered(empty), Rgb(255, 0, 255)), 0) << "no frames, no picture";
}

// The compass over mid-grey: its transparent parts blend into grey as well.
QImage OverGrey(QWidget& widget)
{
    QImage image(widget.size(), QImage::Format_RGB32);
    image.fill(qRgb(128, 128, 128));
    // DrawChildren alone leaves out the window background, which would otherwise cover the grey
    // fill.
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

int ColouredPixels(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor p = QColor::fromRgb(image.pixel(x, y));
            // The slack of 2 absorbs rounding when transparent parts are blended: (128, 129, 128)
            // adds up to 1 + 1 = 2 and still counts as grey.
            n += std::abs(p.red() - p.green()) + std::abs(p.green() - p.blue()) > 2;
        }
    }
    return n;
}

TEST_F(Compass, WithoutAHeadingTheRoseIsGrey)
{
    // Frame 0 is the state without a heading; SetHeading(0) is a real heading, north, and selects
    // frame 1.
    compass.SetFrame(0);
    const QImage grey = OverGrey(compass);
    EXPECT_GT(PixelsOtherThan(grey, Rgb(128, 128, 128)), 200) << "the rose is drawn";
    EXPECT_EQ(ColouredPixels(grey), 0);

    compass.SetHeading(0);
    EXPECT_GT(ColouredPixels(OverGrey(compass)), 20) << "a heading shows the coloured rose";
}

struct StatusBoard : testing::Test {
    CStatusBoardStatic board;
    StatusBoard() { board.resize(102, 20); }

    // Columns 2..99 on the middle row, inside the raised edge, that are not the back colour
    // (and not the text, which sits in the middle).
    int FilledColumns(const QImage& image)
    {
        int n = 0;
        for (int x = 2; x < 100; ++x)
            n += Pixel(image, x, 3) != Rgb(5, 5, 5);
        return n;
    }
};

TEST_F(StatusBoard, FillsItsShareWithTheBarTile)
{
    board.SetBarBitmap(189);
    board.SetProgress(50, {});
    QImage image = Rendered(board);
    // Half of 102 pixels is 51, columns 0 to 50; the raised edge takes columns 0 and 1, which
    // leaves 49.
    EXPECT_EQ(FilledColumns(image), 51 - 2) << "columns 2..50";
    EXPECT_NE(Pixel(image, 50, 3), Rgb(5, 5, 5));
    EXPECT_EQ(Pixel(image, 51, 3), Rgb(5, 5, 5));
    EXPECT_EQ(Pixel(image, 0, 0), Rgb(66, 72, 80)) << "raised edge in the dark palette";
    EXPECT_EQ(Pixel(image, 101, 19), Rgb(0, 0, 0));
    EXPECT_EQ(Pixel(image, 1, 1), Rgb(96, 104, 114));

    board.SetProgress(0, {});
    EXPECT_EQ(FilledColumns(Rendered(board)), 0);
    board.SetProgress(100, {});
    // At 100 percent the bar ends at the edge on the right too: 102 - 2 - 2 = 98.
    EXPECT_EQ(FilledColumns(Rendered(board)), 98);
}

TEST_F(StatusBoard, UsesTheBarColourWithoutABitmapAndNothingForAMissingOne)
{
    board.SetBarColour(QColor(0, 200, 0));
    board.SetProgress(50, {});
    QImage image = Rendered(board);
    EXPECT_EQ(Pixel(image, 20, 3), Rgb(0, 200, 0));

    // A bitmap number takes precedence over the bar colour set above, even when no such bitmap
    // exists; there is no fall-back to the colour.
    board.SetBarBitmap(9999);
    image = Rendered(board);
    EXPECT_EQ(Pixel(image, 20, 3), Rgb(255, 0, 255)) << "a missing bitmap leaves it unpainted";
}

// The text colour suits the bar; beyond the bar the text must still show on the background.
TEST_F(StatusBoard, TextBeyondTheBarStandsOutFromTheBackground)
{
    board.resize(200, 20);
    // At 0 percent there is no bar, so the whole text lies beyond it.
    board.SetProgress(0, QStringLiteral("MMMMMMMMMMMM"));
    const QImage image = Rendered(board);
    int light = 0;
    for (int x = 40; x < 160; ++x)
        for (int y = 4; y < 16; ++y)
            light += qGray(image.pixel(x, y)) > 128;
    EXPECT_GT(light, 40) << "the text is drawn dark on the dark background";
}

TEST(StatusBoardInWindow, ShowsProgressAndHides)
{
    CMessageRecorder window;
    auto& board = *new CStatusBoardStatic(&window);
    board.setGeometry(0, 0, 102, 20);
    // isVisible() also depends on the parent, so the window must be shown for ShowProgress() to be
    // seen bringing back the hidden board.
    window.show();
    board.hide();
    board.SetTextColour(Qt::white);
    board.ShowProgress(50, "50 %");
    EXPECT_TRUE(board.isVisible());
    EXPECT_EQ(board.Percent(), 50);
    EXPECT_EQ(board.Text(), "50 %");
    const QImage image = Rendered(board);
    int white = 0;
    for (int x = 30; x < 72; ++x)
        for (int y = 4; y < 16; ++y)
            white += qGray(image.pixel(x, y)) > 200;
    EXPECT_GT(white, 10) << "centred text";
    board.Hide();
    EXPECT_FALSE(board.isVisible());
}

} // namespace
