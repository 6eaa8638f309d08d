#include "widgets/GdiPlusBitmap.h"
#include "widgets/GlowText.h"
#include "window/WindowLayout.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

const QColor kBackground(5, 5, 5);
// The logo stands at (13, 4), 154 x 65: its right edge is x = 167. The title keeps a margin of
// 4 pixels from it.
constexpr int kLogoRight = 167;
constexpr int kMargin = 4;

// The window's title as the window paints it, on its near-black.
QImage Title(int emSize)
{
    QImage image(960, 80, QImage::Format_RGB32);
    image.fill(kBackground);
    QPainter painter(&image);
    DrawGlowTitle(painter, QStringLiteral("              PC Viewer"), emSize);
    return image;
}

// The drawn pixels' bounds, halo included.
QRect DrawnBounds(const QImage& image)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != kBackground)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

} // namespace

// Nothing of the title, halo included, lies on the logo or its margin, and the title starts
// right after it rather than somewhere further on; it keeps its row at the top.
TEST(TopBar, TheTitleStartsJustRightOfTheLogo)
{
    const QRect bounds = DrawnBounds(Title(24));
    ASSERT_FALSE(bounds.isEmpty());
    EXPECT_GE(bounds.left(), kLogoRight + kMargin);
    EXPECT_LE(bounds.left(), kLogoRight + kMargin + 3) << "only as far right as needed";
    EXPECT_GE(bounds.top(), 0);
    EXPECT_LE(bounds.top(), 12) << "the letters hang from y = 4";
    EXPECT_LE(bounds.bottom(), 48) << "above the video area";
    EXPECT_GT(bounds.width(), 100) << "the words are drawn";
}

// The layout keeps the other top band controls off the title's band: every pixel the title
// touches lies inside it, and the band is not much wider than the words.
TEST(TopBar, TheTitleStaysInsideItsLayoutBand)
{
    const PixelRect band = ComputeLayout(800, 560, LayoutState{}).title;
    const QRect bounds = GlowTitleBounds(QStringLiteral("              PC Viewer"), 24);
    EXPECT_TRUE(QRect(band.left, band.top, band.Width(), band.Height()).contains(bounds))
        << bounds.left() << "," << bounds.top() << " " << bounds.width() << "x" << bounds.height();
    EXPECT_LE(band.right - bounds.right(), 30);
}

// The logo shows the mark and the name on one line; the words "PC Viewer" are the painted
// title's, so the logo does not repeat them on a second line.
TEST(TopBar, TheLogoHasOneLineOfWords)
{
    CGdiPlusBitmapResource logo;
    ASSERT_TRUE(logo.Load(157));
    const QImage image = logo.Image().convertToFormat(QImage::Format_ARGB32);
    const int wordsFrom = image.width() * 34 / 100; // right of the lens mark
    int bands = 0;
    bool inBand = false;
    for (int y = 0; y < image.height(); ++y) {
        bool inked = false;
        for (int x = wordsFrom; x < image.width() && !inked; ++x)
            inked = qAlpha(image.pixel(x, y)) > 128;
        bands += inked && !inBand;
        inBand = inked;
    }
    EXPECT_EQ(bands, 1);
}
