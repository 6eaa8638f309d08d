#include "widgets/GlowText.h"

#include "RecordingPaintDevice.h"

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

namespace {

struct Strokes {
    const char* name;
    std::function<void(QPainter&)> draw;
    QColor glow; // (r, g, b, a)
};

void ExpectGradient(const QBrush& brush, int from, int to, const int (&c0)[4], const int (&c1)[4],
                    const char* name)
{
    ASSERT_EQ(brush.style(), Qt::LinearGradientPattern) << name;
    const auto* g = static_cast<const QLinearGradient*>(brush.gradient());
    EXPECT_EQ(g->start(), QPointF(0, from)) << name;
    EXPECT_EQ(g->finalStop(), QPointF(0, to)) << name;
    EXPECT_EQ(g->spread(), QGradient::RepeatSpread) << name;
    ASSERT_EQ(g->stops().size(), 2) << name;
    EXPECT_EQ(g->stops()[0].second, Argb(c0)) << name;
    EXPECT_EQ(g->stops()[1].second, Argb(c1)) << name;
}

} // namespace

// The outline, the eight halo strokes and the two fills, in order, with the colours of each
// scheme: a grey outline of width 3, then the halo in the scheme's glow colour at widths 1..8
// with round joins (the title's halo dark, the speed's orange, the video count's blue).
TEST(GlowText, OutlineHaloAndFillsHaveTheSchemesColours)
{
    const Strokes cases[] = {
        {"title", [](QPainter& p) { DrawGlowTitle(p, QStringLiteral("PC"), 24); }, QColor(0, 2, 2, 62)},
        {"speed", [](QPainter& p) { DrawGlowSpeed(p, QStringLiteral("88"), 0, 10, 20); },
         QColor(160, 80, 2, 80)},
        {"video", [](QPainter& p) { DrawGlowVideo(p, QStringLiteral("12"), 10, 72); },
         QColor(10, 150, 220, 80)},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Strokes& c = cases[i];
        const Scheme& s = kSchemes[i];
        CRecordingPaintDevice device;
        {
            QPainter painter(&device);
            c.draw(painter);
        }
        ASSERT_EQ(device.paths.size(), 11u) << c.name;
        const QPen& outline = device.paths[0].pen;
        EXPECT_EQ(outline.color(), QColor(215, 215, 215, 155)) << c.name;
        EXPECT_EQ(outline.widthF(), 3.0) << c.name;
        EXPECT_EQ(device.paths[0].brush.style(), Qt::NoBrush) << c.name;
        for (int w = 1; w <= 8; ++w) {
            const CRecordingPaintDevice::Stroke& halo = device.paths[w];
            EXPECT_EQ(halo.pen.color(), c.glow) << c.name << " halo stroke " << w;
            EXPECT_EQ(halo.pen.widthF(), w) << c.name;
            EXPECT_EQ(halo.pen.joinStyle(), Qt::RoundJoin) << c.name;
            EXPECT_EQ(halo.brush.style(), Qt::NoBrush) << c.name;
        }
        EXPECT_EQ(device.paths[9].pen.style(), Qt::NoPen) << c.name;
        ExpectGradient(device.paths[9].brush, 0, 90, s.a0, s.a1, c.name);
        ExpectGradient(device.paths[10].brush, s.bFrom, s.bTo, s.b0, s.b1, c.name);
    }
}

// A repaint that misses these bounds may skip the title: every pixel the title changes lies
// inside them, and they are not much larger than what it changes.
TEST(GlowTitleBounds, HoldEveryPixelTheTitleTouches)
{
    for (int em : {24, 36}) {
        const QString title = QStringLiteral("              PC Viewer");
        QImage image = Blank();
        QPainter painter(&image);
        DrawGlowTitle(painter, title, em);
        painter.end();
        QRect touched;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixelColor(x, y) != kBackground)
                    touched |= QRect(x, y, 1, 1);
            }
        }
        const QRect bounds = GlowTitleBounds(title, em);
        ASSERT_FALSE(touched.isEmpty()) << em;
        EXPECT_TRUE(bounds.contains(touched)) << em;
        EXPECT_LE(bounds.width(), touched.width() + 12) << em;
        EXPECT_LE(bounds.height(), touched.height() + 12) << em;
    }
    EXPECT_TRUE(GlowTitleBounds(QString(), 24).isEmpty());
}
