#include "picture.h"
#include "paths.h"
#include "runtimeerror.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>

namespace forms {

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
    const QString file = resolvePathCase(path);
    const QFileInfo info(file);
    if (!info.exists())
        throw RuntimeError(53);
    if (!info.isFile())
        throw RuntimeError(75);
    if (info.suffix().compare(QLatin1String("svg"), Qt::CaseInsensitive) == 0) {
        QSvgRenderer renderer(file);
        if (!renderer.isValid())
            throw RuntimeError(481);
        QImage image(renderer.defaultSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer.render(&painter);
        painter.end();
        return makePicture(std::move(image), file);
    }
    QImageReader reader(file);
    QImage image = reader.read();
    if (image.isNull())
        throw RuntimeError(481);
    return makePicture(std::move(image), file);
}

} // namespace forms
