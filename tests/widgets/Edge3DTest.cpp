/*
 * Draws an edge into a small image filled with a marker colour and checks the border pixel by
 * pixel: its two rings, its corners, and the untouched area inside and outside. The expected
 * colours are written out here, and a second test holds the skin's palette to the same values, so
 * changing the palette means changing both.
 */
#include "widgets/Edge3D.h"
#include "widgets/SkinPalette.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// Magenta is not among the edge colours, so a pixel that still has it was not drawn on.
const QRgb kUnder = qRgb(255, 0, 255);

// The skin's edge colours: grey-blue on near-black, never the classic white and light grey.
const QColor kLight(96, 104, 114), kMidlight(66, 72, 80), kDark(24, 26, 30), kShadow(0, 0, 0);

QImage EdgeImage(Edge edge)
{
    QImage image(12, 10, QImage::Format_RGB32);
    image.fill(kUnder);
    QPainter painter(&image);
    // The right and bottom bounds are exclusive: the edge covers columns 1 to 10 and rows 1 to 8.
    DrawEdge(painter, {1, 1, 11, 9}, edge); // 10 x 8 inside a one-pixel margin
    return image;
}

QColor At(const QImage& image, int x, int y)
{
    return image.pixelColor(x, y);
}

} // namespace

// Outer border at x/y 1 (top-left) and 10/8 (bottom-right), inner border one pixel inside.
TEST(Edge3D, EdgesUseTheDarkPaletteAndKeepTheirShape)
{
    struct Case {
        Edge edge;
        QColor outerTopLeft, outerBottomRight, innerTopLeft, innerBottomRight;
    } const cases[] = {
        {Edge::Raised, kMidlight, kShadow, kLight, kDark},
        {Edge::Sunken, kDark, kLight, kShadow, kMidlight},
    };
    for (const Case& c : cases) {
        const QImage image = EdgeImage(c.edge);
        const int kind = static_cast<int>(c.edge);
        EXPECT_EQ(At(image, 1, 1), c.outerTopLeft) << kind;
        EXPECT_EQ(At(image, 5, 1), c.outerTopLeft) << kind;
        EXPECT_EQ(At(image, 1, 5), c.outerTopLeft) << kind;
        EXPECT_EQ(At(image, 10, 8), c.outerBottomRight) << kind;
        // Where two sides meet, the bottom-right colour wins at both shared corners, so the order
        // in which the sides are drawn matters.
        EXPECT_EQ(At(image, 10, 1), c.outerBottomRight) << kind << " owns the top-right corner";
        EXPECT_EQ(At(image, 1, 8), c.outerBottomRight) << kind << " owns the bottom-left corner";
        EXPECT_EQ(At(image, 2, 2), c.innerTopLeft) << kind;
        EXPECT_EQ(At(image, 5, 2), c.innerTopLeft) << kind;
        EXPECT_EQ(At(image, 9, 7), c.innerBottomRight) << kind;
        EXPECT_EQ(At(image, 5, 7), c.innerBottomRight) << kind;
        // With two rings of one pixel each, the inside starts at 3 and ends at column 8 and row 6.
        for (int x = 3; x <= 8; ++x)
            for (int y = 3; y <= 6; ++y)
                EXPECT_EQ(image.pixel(x, y), kUnder) << kind << " inside stays at " << x << "," << y;
        for (int x = 0; x < 12; ++x) {
            EXPECT_EQ(image.pixel(x, 0), kUnder) << kind;
            EXPECT_EQ(image.pixel(x, 9), kUnder) << kind;
        }
        // The brightest edge colour, kLight, has a grey value of 102, so it passes, while a
        // classic white or light grey line would not.
        for (int x = 1; x <= 10; ++x)
            for (int y : {1, 2, 7, 8})
                EXPECT_LT(qGray(image.pixel(x, y)), 128) << kind << " no light edge on the dark skin";
    }
}

TEST(Edge3D, ThePaletteIsTheSkinsOwn)
{
    const QPalette& p = SkinPalette();
    EXPECT_EQ(p.color(QPalette::Window), QColor(5, 5, 5));
    EXPECT_EQ(p.color(QPalette::Light), kLight);
    EXPECT_EQ(p.color(QPalette::Midlight), kMidlight);
    EXPECT_EQ(p.color(QPalette::Dark), kDark);
    EXPECT_EQ(p.color(QPalette::Shadow), kShadow);
    EXPECT_EQ(p.color(QPalette::Button), QColor(44, 48, 54));
    EXPECT_EQ(p.color(QPalette::Highlight), QColor(47, 168, 255));
}
