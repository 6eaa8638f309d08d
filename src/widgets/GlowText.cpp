/*
 * Turns text into a vector outline and paints it in layers: a light outline first, then widening
 * translucent strokes for the glow, then two gradient fills on top. The public draw functions
 * share one routine and differ in the scheme row and the origin they pass to it. GlowTitleBounds
 * builds its path with the same helpers and origin as the title, so a change to the layout there
 * reaches both.
 */
#include "widgets/GlowText.h"

#include "widgets/Fonts.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kMaxCharacters = 127;

// Colours are given alpha first, as the skin's tables list them.
QColor Argb(int a, int r, int g, int b)
{
    return QColor(r, g, b, a);
}

struct Gradient {
    QPointF from, to;
    QColor start, end;
};

// Gradient a is filled first and b over it, so the alpha of b decides how much of a shows through.
struct GlowScheme {
    QString face;
    bool heavy;
    QColor glow;
    Gradient a, b;
};

enum class Member { Title, Speed, Video };

// The enumerator's value is the row number, so Member and the table must keep the same order.
const GlowScheme& Scheme(Member member)
{
    static const GlowScheme schemes[] = {
        {QStringLiteral("Arial Black"), true, Argb(62, 0, 2, 2),
         {{0, 0}, {0, 90}, Argb(200, 0, 0, 240), Argb(255, 30, 120, 195)},
         {{0, 10}, {0, 60}, Argb(255, 255, 255, 255), Argb(15, 1, 1, 1)}},
        {QStringLiteral("Arial"), false, Argb(80, 160, 80, 2),
         {{0, 0}, {0, 90}, Argb(200, 190, 220, 24), Argb(255, 195, 120, 0)},
         {{0, 10}, {0, 40}, Argb(255, 255, 188, 0), Argb(150, 255, 1, 1)}},
        {QStringLiteral("Arial"), false, Argb(80, 10, 150, 220),
         {{0, 0}, {0, 90}, Argb(200, 20, 120, 240), Argb(255, 20, 120, 240)},
         {{0, 10}, {0, 120}, Argb(255, 80, 188, 250), Argb(150, 80, 80, 155)}},
    };
    return schemes[static_cast<int>(member)];
}

// A linear gradient in the surface's coordinates, repeated beyond its two points.
QBrush TiledGradient(const Gradient& g)
{
    QLinearGradient gradient(g.from, g.to);
    gradient.setColorAt(0, g.start);
    gradient.setColorAt(1, g.end);
    // Repeating makes the colours depend on the position on the surface: with points at y = 0 and
    // y = 90, a pixel at y = 100 gets the colour of y = 10.
    gradient.setSpread(QGradient::RepeatSpread);
    return gradient;
}

// The text as one outline, each line laid out from the top-left corner (x, y): the first
// baseline lies one ascent below y, and a sixth of an em of padding precedes the text.
QPainterPath TextPath(const QString& text, const QFont& font, qreal x, qreal y)
{
    const QFontMetricsF metrics(font);
    // pixelSize() is -1 for a font sized in points, so the font must be sized in pixels, as
    // GlowFont does. At 24 pixels the padding is 4.
    const qreal left = x + font.pixelSize() / 6.0;
    qreal baseline = y + metrics.ascent();
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    // The text is cut before it is split, so line breaks count towards the limit. An empty line
    // draws nothing but still moves the baseline down.
    for (const QString& line : text.left(kMaxCharacters).split(QLatin1Char('\n'))) {
        path.addText(left, baseline, font, line);
        baseline += metrics.lineSpacing();
    }
    return path;
}

QFont GlowFont(const GlowScheme& scheme, int emSize)
{
    InstallFontSubstitutes();
    QFont font(scheme.face);
    font.setPixelSize(emSize);
    font.setWeight(scheme.heavy ? QFont::Black : QFont::Normal);
    return font;
}

// The widest pen (8) reaches 4 pixels beyond the outline, antialiasing one more.
constexpr int kHaloReach = 6;

bool DrawGlow(QPainter& surface, const GlowScheme& scheme, const QString& text, int x, int y,
              int emSize)
{
    if (text.isEmpty() || emSize <= 0)
        return true;
    const QPainterPath path = TextPath(text, GlowFont(scheme, emSize), x, y);

    surface.save();
    surface.setRenderHint(QPainter::Antialiasing);
    surface.setRenderHint(QPainter::SmoothPixmapTransform);
    surface.setBrush(Qt::NoBrush);

    QPen outline(Argb(155, 215, 215, 215), 3);
    outline.setJoinStyle(Qt::BevelJoin); // mitred corners of sharp vertices (M, V) would spike
    surface.strokePath(path, outline);

    // The translucent strokes pile up, which makes the glow fade outwards. A point 2.5 pixels from
    // the outline is reached only by the pens of width 5 to 8, while one right at the outline gets
    // all eight.
    for (int width = 1; width <= 8; ++width) {
        QPen glow(scheme.glow, width);
        glow.setJoinStyle(Qt::RoundJoin);
        surface.strokePath(path, glow);
    }

    // The fills come after the strokes because each pen also covers the inside of the letters by
    // half its width.
    surface.fillPath(path, TiledGradient(scheme.a));
    surface.fillPath(path, TiledGradient(scheme.b));
    surface.restore();
    return true;
}

} // namespace

bool DrawGlowTitle(QPainter& surface, const QString& text, int emSize)
{
    return DrawGlow(surface, Scheme(Member::Title), text, kGlowTitleOrigin.x(),
                    kGlowTitleOrigin.y(), emSize);
}

QRect GlowTitleBounds(const QString& text, int emSize)
{
    if (text.isEmpty() || emSize <= 0)
        return {};
    const GlowScheme& scheme = Scheme(Member::Title);
    const QPainterPath path = TextPath(text, GlowFont(scheme, emSize), kGlowTitleOrigin.x(),
                                       kGlowTitleOrigin.y());
    // toAlignedRect rounds outwards, so no partly covered pixel is lost before the halo margin is
    // added.
    return path.boundingRect().toAlignedRect().adjusted(-kHaloReach, -kHaloReach, kHaloReach,
                                                        kHaloReach);
}

bool DrawGlowSpeed(QPainter& surface, const QString& text, int x, int y, int emSize)
{
    return DrawGlow(surface, Scheme(Member::Speed), text, x, y, emSize);
}

bool DrawGlowVideo(QPainter& surface, const QString& text, int y, int emSize)
{
    return DrawGlow(surface, Scheme(Member::Video), text, 10, y, emSize);
}
