#include "widgets/MemoryDC.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// Paints the whole target through an off-screen surface for `rect` (with an optional clip) and
// returns the target.
QImage PaintThrough(QRect rect, QRect clip = {})
{
    QImage target(40, 40, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::black);
    QPainter painter(&target);
    if (!clip.isEmpty())
        painter.setClipRect(clip);
    {
        CMemoryDC dc(painter, rect);
        EXPECT_TRUE(dc.IsOffScreen());
        dc.Painter().fillRect(0, 0, 40, 40, Qt::red);
        EXPECT_EQ(target.pixelColor(15, 15), QColor(Qt::black)); // nothing shows before the end
    }
    return target;
}

} // namespace

TEST(MemoryDC, CopiesItsRectangleBackAtTheEnd)
{
    const QImage target = PaintThrough(QRect(10, 10, 10, 10));
    EXPECT_EQ(target.pixelColor(10, 10), QColor(Qt::red));
    EXPECT_EQ(target.pixelColor(19, 19), QColor(Qt::red));
    EXPECT_EQ(target.pixelColor(9, 9), QColor(Qt::black));
    EXPECT_EQ(target.pixelColor(20, 20), QColor(Qt::black));

    // Without a rectangle it covers the target's clip box.
    const QImage clipped = PaintThrough(QRect(), QRect(5, 5, 20, 20));
    EXPECT_EQ(clipped.pixelColor(15, 15), QColor(Qt::red));
    EXPECT_EQ(clipped.pixelColor(30, 30), QColor(Qt::black));
}
