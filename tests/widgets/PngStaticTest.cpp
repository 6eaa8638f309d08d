/*
 * Grabs the parent window, not the picture, so that unpainted parts show the parent's background:
 * before an image is set, and at (30, 30) outside the 20 x 20 picture.
 */
#include "widgets/PngStatic.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

TEST(PngStatic, DrawsScaledInColourOrGreyAndNothingWithoutImage)
{
    QWidget parent;
    parent.resize(40, 40);
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(5, 5, 5));
    parent.setPalette(palette);
    parent.setAutoFillBackground(true);
    auto* picture = new CPngStatic(&parent);
    picture->setGeometry(0, 0, 20, 20);
    parent.show();

    EXPECT_EQ(parent.grab().toImage().pixelColor(10, 10), QColor(5, 5, 5));

    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(QColor(200, 100, 50));
    picture->SetImage(std::make_unique<CGdiPlusBitmapResource>(image));
    picture->SetInColour(true);
    EXPECT_EQ(parent.grab().toImage().pixelColor(10, 10), QColor(200, 100, 50));

    picture->SetInColour(false);
    // Weighted luminance gives 0.299 x 200 + 0.587 x 100 + 0.114 x 50 = 124.2; a plain average,
    // 117, would fail.
    const QColor grey = parent.grab().toImage().pixelColor(10, 10);
    EXPECT_NEAR(grey.red(), 124, 1);
    EXPECT_EQ(grey.red(), grey.blue());
    EXPECT_EQ(parent.grab().toImage().pixelColor(30, 30), QColor(5, 5, 5));
}
