/*
 * Loads image files into shared picture objects and classifies them. LoadPicture resolves the
 * name's case, reads the bytes through readRegularFile and maps a failed status to a run-time
 * error. It then renders SVG into a transparent premultiplied image or decodes other formats with
 * QImageReader. The result records the resolved path as its source, which pictureType later
 * inspects.
 */
#include "picture.h"
#include "fileread.h"
#include "paths.h"
#include "runtimeerror.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>

namespace forms {

namespace {
// The same bound Qt sets on decoding raster pictures.
bool fitsAllocationLimit(const QSize &size)
{
    // allocationLimit is in megabytes; shifting by 20 gives bytes, and a limit of 0 means none. At
    // 4 bytes a pixel, a limit of 256 rejects 10000 x 10000 (400,000,000 bytes against
    // 268,435,456).
    const qint64 limitBytes = qint64(QImageReader::allocationLimit()) << 20;
    return limitBytes <= 0 || qint64(size.width()) * size.height() * 4 <= limitBytes;
}
} // namespace

Picture makePicture(QImage image, QString source)
{
    auto p = std::make_shared<PictureData>();
    p->image = std::move(image);
    p->source = std::move(source);
    return p;
}

int16_t pictureType(const Picture &p)
{
    if (!hasImage(p))
        return vbPicTypeNone;
    // The type rests on the source name only, so a picture made without a source is a bitmap
    // whatever its pixels.
    const QString suffix = QFileInfo(p->source).suffix();
    if (suffix.compare(QLatin1String("ico"), Qt::CaseInsensitive) == 0
        || suffix.compare(QLatin1String("cur"), Qt::CaseInsensitive) == 0)
        return vbPicTypeIcon;
    return vbPicTypeBitmap;
}

Picture LoadPicture(const QString &path)
{
    if (path.isEmpty())
        return makePicture(QImage());
    // The resolved name, not the given one, is read and becomes the picture's source.
    const QString file = resolvePathCase(path);
    RegularFile::Status status;
    const QByteArray bytes = readRegularFile(file, MediaFileCap, &status);
    if (status == RegularFile::Status::Missing)
        throw RuntimeError(53);
    if (status == RegularFile::Status::NotRegular)
        throw RuntimeError(75);
    // Any other failed status, including a file over MediaFileCap, is reported as an invalid
    // picture.
    if (status != RegularFile::Status::Open)
        throw RuntimeError(481);
    const QString suffix = QFileInfo(file).suffix();
    QImage image;
    if (suffix.compare(QLatin1String("svg"), Qt::CaseInsensitive) == 0) {
        QSvgRenderer renderer(bytes);
        const QSize size = renderer.defaultSize();
        // A drawing without a size, or one too large to hold, is no picture.
        if (!renderer.isValid() || size.isEmpty() || !fitsAllocationLimit(size))
            throw RuntimeError(481);
        image = QImage(size, QImage::Format_ARGB32_Premultiplied);
        if (image.isNull())
            throw RuntimeError(481);
        // A new QImage's pixels are undefined, so it is cleared before the drawing is rendered
        // onto it.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer.render(&painter);
    } else {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        // The file suffix is passed to the reader as the format to decode.
        QImageReader reader(&buffer, suffix.toLatin1());
        image = reader.read();
        if (image.isNull())
            throw RuntimeError(481);
    }
    return makePicture(std::move(image), file);
}

} // namespace forms
