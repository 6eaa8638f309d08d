/*
 * Loads numbered pictures from the Qt resources and draws them at a wanted size.
 */
#include "widgets/GdiPlusBitmap.h"

#include <QPainter>

QString ResourcePath(unsigned id, ResourceType type)
{
    const char* prefix = type == ResourceType::Bitmap ? ":/bmp/" : ":/png/";
    // Both types end in .png; only the folder differs, so bitmap 130 is ":/bmp/130.png".
    return QString::fromLatin1(prefix) + QString::number(id) + QStringLiteral(".png");
}

bool CGdiPlusBitmapResource::Load(unsigned id, ResourceType type)
{
    // Cleared first, so a failed load leaves no earlier picture behind.
    image_ = QImage();
    QImage decoded(ResourcePath(id, type));
    if (decoded.isNull())
        return false;
    image_ = std::move(decoded);
    return true;
}

void DrawImageScaled(QPainter& painter, const QImage& image, const QRect& target)
{
    if (image.isNull() || target.isEmpty())
        return;
    // An equal size skips the smoothing and draws the pixels unchanged.
    if (image.size() == target.size()) {
        painter.drawImage(target.topLeft(), image);
        return;
    }
    painter.drawImage(target.topLeft(),
                      image.scaled(target.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

std::unique_ptr<CGdiPlusBitmapResource> LoadedPicture(unsigned id)
{
    auto picture = std::make_unique<CGdiPlusBitmapResource>();
    // The result is dropped: the returned pointer is never null, but after a failure its image is.
    picture->Load(id);
    return picture;
}
