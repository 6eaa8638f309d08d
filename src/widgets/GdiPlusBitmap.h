#pragma once

#include <QImage>
#include <QRect>
#include <memory>

class QPainter;

// One decoded image (may be empty).
class CGdiPlusBitmap {
public:
    CGdiPlusBitmap() = default;
    explicit CGdiPlusBitmap(QImage image) : image_(std::move(image)) {}
    virtual ~CGdiPlusBitmap() = default;

    bool IsEmpty() const { return image_.isNull(); }
    const QImage& Image() const { return image_; }
    QSize Size() const { return image_.size(); }

protected:
    QImage image_;
};

// Where the program's resources keep a picture of a given number.
enum class ResourceType {
    Png,    // ":/png/<id>.png"
    Bitmap, // ":/bmp/<id>.png"
};

QString ResourcePath(unsigned id, ResourceType type = ResourceType::Png);

// An image decoded from the program's resources by number.
class CGdiPlusBitmapResource : public CGdiPlusBitmap {
public:
    using CGdiPlusBitmap::CGdiPlusBitmap;

    // Releases any previous image, then decodes resource `id`. Returns false (and stays empty)
    // when the resource is missing or cannot be decoded.
    bool Load(unsigned id, ResourceType type = ResourceType::Png);
};

// Resource `id` decoded, or an empty image when it is missing.
std::unique_ptr<CGdiPlusBitmapResource> LoadedPicture(unsigned id);

// Draws `image` scaled into `target` with area-averaging filtering (good for strong
// down-scaling, such as the logo), clipped to the painter's clip.
void DrawImageScaled(QPainter& painter, const QImage& image, const QRect& target);
