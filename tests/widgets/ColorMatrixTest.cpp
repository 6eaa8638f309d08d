/*
 * Checks the hot and grey colour matrices by pushing one pixel at a time through ApplyColorMatrix
 * and reading it back. Apply builds a 1 x 1 image in the wanted format, and ExpectNear allows each
 * colour channel to be off by one from rounding while alpha must match exactly.
 */
#include "widgets/ColorMatrix.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

QRgb Apply(QRgb pixel, const ColorMatrix& matrix, QImage::Format format = QImage::Format_ARGB32)
{
    QImage image(1, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, pixel);
    // The pixel is set as plain ARGB and converted afterwards, so callers give unpremultiplied
    // values whatever format the matrix is applied to.
    return ApplyColorMatrix(image.convertToFormat(format), matrix).pixel(0, 0);
}

void ExpectNear(QRgb actual, QRgb expected)
{
    EXPECT_NEAR(qRed(actual), qRed(expected), 1);
    EXPECT_NEAR(qGreen(actual), qGreen(expected), 1);
    EXPECT_NEAR(qBlue(actual), qBlue(expected), 1);
    EXPECT_EQ(qAlpha(actual), qAlpha(expected));
}

} // namespace

TEST(ColorMatrix, HotBrightensAndClips)
{
    struct Case {
        QRgb in, out;
    } cases[] = {
        {qRgb(255, 255, 255), qRgb(255, 255, 255)}, // stays white: clipped at 1
        {qRgb(128, 128, 128), qRgb(147, 147, 147)},
        {qRgb(0, 0, 0), qRgb(13, 13, 13)},
        {qRgba(128, 0, 250, 90), qRgba(147, 13, 255, 90)},
    };
    for (const Case& c : cases)
        ExpectNear(Apply(c.in, kHotMatrix), c.out);
}

TEST(ColorMatrix, WorksOnUnpremultipliedColour)
{
    // A half-transparent mid-grey given premultiplied brightens like the opaque one, and a fully
    // transparent pixel stays fully transparent (drawing it adds nothing).
    ExpectNear(Apply(qRgba(128, 128, 128, 128), kHotMatrix, QImage::Format_ARGB32_Premultiplied),
               qRgba(147, 147, 147, 128));
    EXPECT_EQ(qAlpha(Apply(qRgba(0, 0, 0, 0), kHotMatrix)), 0);
}

TEST(ColorMatrix, GreyKeepsAlpha)
{
    // 0.3 x 200 + 0.59 x 100 + 0.11 x 50 = 124.5
    const QRgb grey = Apply(qRgba(200, 100, 50, 77), kGreyMatrix);
    EXPECT_EQ(qAlpha(grey), 77);
    // Channels are whole numbers, so a tolerance of 1 around 124.5 accepts 124 or 125.
    EXPECT_NEAR(qRed(grey), 124.5, 1);
    EXPECT_EQ(qRed(grey), qGreen(grey));
    EXPECT_EQ(qGreen(grey), qBlue(grey));
}
