/*
 * Loads the skin's pictures by number and checks both that they exist and that their content is
 * what the drawing code relies on. The first tests cover size, transparency and failed loads. The
 * later ones read pixels: the direction of the compass needle in each frame, and the magenta key
 * of the lock strip.
 */
#include "widgets/GdiPlusBitmap.h"

#include <QImage>
#include <QPointF>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

TEST(GdiPlusBitmapResource, EveryPictureOfTheSkinLoadsAtItsSize)
{
    struct Case {
        unsigned id;
        ResourceType type;
        int width, height;
    } cases[] = {
        {128, ResourceType::Png, 256, 256},   {129, ResourceType::Png, 48, 48},
        {132, ResourceType::Png, 48, 48},     {133, ResourceType::Png, 40, 40},
        {136, ResourceType::Png, 40, 40},     {137, ResourceType::Png, 40, 40},
        {138, ResourceType::Png, 48, 36},     {139, ResourceType::Png, 48, 36},
        {140, ResourceType::Png, 48, 36},     {141, ResourceType::Png, 48, 36},
        {142, ResourceType::Png, 48, 36},     {143, ResourceType::Png, 32, 32},
        {176, ResourceType::Png, 32, 32},     {145, ResourceType::Png, 32, 32},
        {146, ResourceType::Png, 32, 32},     {147, ResourceType::Png, 32, 32},
        {148, ResourceType::Png, 32, 32},     {150, ResourceType::Png, 28, 26},
        {151, ResourceType::Png, 25, 25},     {152, ResourceType::Png, 25, 25},
        {153, ResourceType::Png, 25, 25},     {154, ResourceType::Png, 25, 25},
        {155, ResourceType::Png, 12, 24},     {156, ResourceType::Png, 12, 24},
        {157, ResourceType::Png, 1325, 607},  {1045, ResourceType::Png, 16, 16},
        {187, ResourceType::Png, 16, 16},     {188, ResourceType::Png, 16, 16},
        {158, ResourceType::Bitmap, 96, 24},  {161, ResourceType::Bitmap, 32, 32},
        {189, ResourceType::Bitmap, 30, 30},
    };
    // EXPECT rather than ASSERT, so one run lists every picture that is missing or has the wrong
    // size.
    for (const Case& c : cases) {
        CGdiPlusBitmapResource bitmap;
        EXPECT_TRUE(bitmap.Load(c.id, c.type)) << c.id;
        EXPECT_EQ(bitmap.Size(), QSize(c.width, c.height)) << c.id;
    }
    // The eight compass frames, loaded with the default type, which is PNG.
    for (unsigned id = 167; id <= 174; ++id) {
        CGdiPlusBitmapResource frame;
        EXPECT_TRUE(frame.Load(id)) << id;
        EXPECT_EQ(frame.Size(), QSize(48, 48)) << id;
        EXPECT_TRUE(frame.Image().hasAlphaChannel()) << id;
    }
}

TEST(GdiPlusBitmapResource, MissingResourceFailsAndLeavesItEmpty)
{
    CGdiPlusBitmapResource bitmap;
    // Loaded successfully first, so that the emptiness below comes from the failed load and not
    // from a fresh object.
    ASSERT_TRUE(bitmap.Load(129));
    EXPECT_FALSE(bitmap.Load(9999));
    EXPECT_TRUE(bitmap.IsEmpty());
    EXPECT_FALSE(bitmap.Load(129, ResourceType::Bitmap)); // bitmaps and PNGs are kept apart
}

// Frame k of the compass shows its (red) north needle turned (k - 1) x 45 degrees clockwise.
TEST(GdiPlusBitmapResource, CompassFramesTurnNorthClockwise)
{
    for (unsigned k = 1; k <= 8; ++k) {
        CGdiPlusBitmapResource frame;
        ASSERT_TRUE(frame.Load(166 + k));
        const QImage image = frame.Image().convertToFormat(QImage::Format_ARGB32);
        QPointF sum;
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                // Picks the opaque, clearly red pixels and leaves out the smoothed rim and other
                // colours.
                if (qAlpha(p) > 200 && qRed(p) > 200 && qGreen(p) < 130 && qBlue(p) < 130) {
                    // Offsets run from the image centre (24, 24) to the pixel's centre, hence the
                    // added half.
                    sum += QPointF(x + 0.5 - 24, y + 0.5 - 24);
                    ++count;
                }
            }
        // Too few pixels would make the direction meaningless, and with none the sum would be (0,
        // 0).
        ASSERT_GT(count, 20) << k;
        // With y growing downwards, these arguments give an angle clockwise from straight up: a
        // sum pointing right, (10, 0), gives 90 degrees, as expected of frame 3.
        const double degrees = std::atan2(sum.x(), -sum.y()) * 180 / std::numbers::pi;
        const double expected = (k - 1) * 45.0;
        // atan2 stays within -180 to 180, while the expected angle goes up to 315. The remainder
        // removes whole turns: for frame 7, -90 - 270 = -360 becomes 0.
        EXPECT_NEAR(std::remainder(degrees - expected, 360.0), 0, 4) << k;
    }
}

// The lock images are keyed on magenta: every pixel is either exactly the key or clearly not it,
// so no pink fringe shows around them; the first image is the key only.
TEST(GdiPlusBitmapResource, LockImagesHaveCleanMagentaKey)
{
    CGdiPlusBitmapResource locks;
    ASSERT_TRUE(locks.Load(158, ResourceType::Bitmap));
    const QImage image = locks.Image().convertToFormat(QImage::Format_RGB32);
    const QRgb key = qRgb(255, 0, 255);
    int drawn[4] = {};
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 96; ++x) {
            const QRgb p = image.pixel(x, y);
            if (p == key)
                continue;
            // The strip holds four 24-pixel images side by side, so column 50 counts for image 2.
            ++drawn[x / 24];
            // A pixel near magenta but not equal to it would survive the keying and show as pink.
            EXPECT_FALSE(qRed(p) > 180 && qBlue(p) > 180 && qGreen(p) < 120) << x << "," << y;
        }
    EXPECT_EQ(drawn[0], 0);
    EXPECT_GT(drawn[1], 50);
    EXPECT_GT(drawn[2], 50);
    EXPECT_GT(drawn[3], drawn[1]);
}
