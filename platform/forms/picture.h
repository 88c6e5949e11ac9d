#pragma once
// Pictures shared by reference between controls, as the forms runtime does:
// a control that is given a picture shows that very object.
#include <QImage>
#include <QString>
#include <cstdint>
#include <memory>

namespace forms {

struct PictureData
{
    QImage image;   // empty for "a picture object that holds no image"
    QString source; // file it was loaded from, if any
};
using Picture = std::shared_ptr<PictureData>;

// LoadPicture: raster formats Qt reads, and SVG drawn at its natural size.
// A missing file raises run-time error 53, a path that names no ordinary
// file (a folder, device or pipe) 75, and a file that cannot be read, is
// larger than MediaFileCap or decodes to no image (an SVG without a size or
// with an absurd one) 481. An empty path gives an empty picture.
Picture LoadPicture(const QString &path);

Picture makePicture(QImage image, QString source = {});
inline bool hasImage(const Picture &p) { return p && !p->image.isNull(); }

// The kind of a picture: 0 none (no image), 1 bitmap, 3 icon (loaded from an
// .ico or .cur file; its alpha channel is its mask).
constexpr int16_t vbPicTypeNone = 0, vbPicTypeBitmap = 1, vbPicTypeIcon = 3;
int16_t pictureType(const Picture &p);

} // namespace forms
