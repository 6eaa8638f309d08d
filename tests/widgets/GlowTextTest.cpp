#include "widgets/GlowText.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <functional>
#include <gtest/gtest.h>

namespace {

const QColor kBackground(5, 5, 5);

QImage Blank()
{
    QImage image(420, 320, QImage::Format_ARGB32_Premultiplied);
    image.fill(kBackground);
    return image;
}

// Draws with one painter of the skin at the vertical position y; the title ignores y (it sits at
// a fixed place).
using Draw = std::function<bool(QPainter&, const QString&, int y, int em)>;

struct Scheme {
    const char* name;
    Draw draw;
    int x, fixedY; // text origin x; fixedY >= 0 when the painter fixes y
    // Gradient A from (0,0) to (0,90) and gradient B, colours as (a, r, g, b).
    int a0[4], a1[4];
    int bFrom, bTo;
    int b0[4], b1[4];
};

QColor Argb(const int (&c)[4])
{
    return QColor(c[1], c[2], c[3], c[0]);
}

QBrush Repeated(int from, int to, const int (&c0)[4], const int (&c1)[4])
{
    QLinearGradient gradient(0, from, 0, to);
    gradient.setColorAt(0, Argb(c0));
    gradient.setColorAt(1, Argb(c1));
    gradient.setSpread(QGradient::RepeatSpread);
    return gradient;
}

const Scheme kSchemes[] = {
    {"title", [](QPainter& p, const QString& t, int, int em) { return DrawGlowTitle(p, t, em); },
     76, 4, {200, 0, 0, 240}, {255, 30, 120, 195}, 10, 60, {255, 255, 255, 255}, {15, 1, 1, 1}},
    {"speed", [](QPainter& p, const QString& t, int y, int em) { return DrawGlowSpeed(p, t, 0, y, em); },
     0, -1, {200, 190, 220, 24}, {255, 195, 120, 0}, 10, 40, {255, 255, 188, 0}, {150, 255, 1, 1}},
    {"video", [](QPainter& p, const QString& t, int y, int em) { return DrawGlowVideo(p, t, y, em); },
     10, -1, {200, 20, 120, 240}, {255, 20, 120, 240}, 10, 120, {255, 80, 188, 250}, {150, 80, 80, 155}},
};

// What the two gradient fills leave on the background at a point inside a letter.
QColor FillAt(const Scheme& s, QPoint at)
{
    QImage image = Blank();
    QPainter painter(&image);
    painter.fillRect(image.rect(), Repeated(0, 90, s.a0, s.a1));
    painter.fillRect(image.rect(), Repeated(s.bFrom, s.bTo, s.b0, s.b1));
    return image.pixelColor(at);
}

// The middle of the first run of drawn pixels on row y (the stem of an "I").
int StemMiddle(const QImage& image, int y)
{
    int first = -1, last = -1;
    for (int x = 0; x < image.width(); ++x) {
        const bool drawn = image.pixelColor(x, y) != kBackground;
        if (drawn && first < 0)
            first = x;
        if (!drawn && first >= 0) {
            last = x - 1;
            break;
        }
    }
    return first < 0 ? -1 : (first + last) / 2;
}

int FirstDrawnRow(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != kBackground)
                return y;
    return -1;
}

void ExpectNear(QColor actual, QColor expected, const char* name, int y)
{
    EXPECT_NEAR(actual.red(), expected.red(), 3) << name << " y " << y;
    EXPECT_NEAR(actual.green(), expected.green(), 3) << name << " y " << y;
    EXPECT_NEAR(actual.blue(), expected.blue(), 3) << name << " y " << y;
}

} // namespace

// Inside the letters the two gradients of the scheme show, at the surface's own coordinates:
// the same letter drawn lower shows another part of the tiled gradient.
TEST(GlowText, LettersCarryTheGradientsOfTheSurface)
{
    for (const Scheme& s : kSchemes) {
        QColor seen[2];
        for (int shift : {0, 1}) {
            const int y = s.fixedY >= 0 ? s.fixedY : 20 + shift * 15;
            QImage image = Blank();
            QPainter painter(&image);
            if (s.fixedY >= 0) // the title's place is fixed: move the surface instead
                painter.translate(0, shift * 15);
            EXPECT_TRUE(s.draw(painter, QStringLiteral("I"), y, 160));
            painter.end();
            const int row = y + (s.fixedY >= 0 ? shift * 15 : 0) + 80;
            const int x = StemMiddle(image, row);
            ASSERT_GT(x, s.x) << s.name;
            // With the surface moved, the gradients move with it.
            const QPoint surfacePoint(x, row - (s.fixedY >= 0 ? shift * 15 : 0));
            ExpectNear(image.pixelColor(x, row), FillAt(s, surfacePoint), s.name, row);
            seen[shift] = image.pixelColor(x, row);
        }
        if (s.fixedY < 0) {
            EXPECT_NE(seen[0], seen[1]) << s.name;
        }
    }
}

TEST(GlowText, TextHangsBelowItsOriginAndAnEmptyTextDrawsNothing)
{
    QImage image = Blank();
    QPainter painter(&image);
    EXPECT_TRUE(DrawGlowSpeed(painter, QString(), 0, 50, 40));
    EXPECT_EQ(FirstDrawnRow(image), -1);
    EXPECT_TRUE(DrawGlowSpeed(painter, QStringLiteral("88"), 0, 50, 40));
    painter.end();
    const int top = FirstDrawnRow(image);
    EXPECT_GE(top, 50);
    EXPECT_LE(top, 50 + 12);
}

TEST(GlowText, TrailingNewLineDrawsNoSecondLine)
{
    QImage withNewLine = Blank(), plain = Blank();
    QPainter a(&withNewLine), b(&plain);
    DrawGlowVideo(a, QStringLiteral("12\n"), 10, 72);
    DrawGlowVideo(b, QStringLiteral("12"), 10, 72);
    a.end();
    b.end();
    EXPECT_EQ(withNewLine, plain);
    EXPECT_NE(plain, Blank());
}
