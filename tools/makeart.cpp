// makeart: renders the program's pictures from SVG drawings.
//
//   makeart picture CATEGORY SVG OUT
//       a quiz picture: the drawing centred on a rounded card in the
//       category's colours (fruits, vegetables, flowers), 344 x 300 pixels.
//   makeart render SVG OUT WIDTHxHEIGHT [UNDER X Y]
//       the drawing stretched to the given size; with UNDER, drawn over the
//       part of that picture which starts at X, Y (so a button's corners
//       match the background it lies on).
//
// The output format follows the file name (.png, .jpg).
#include "headless.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QSvgRenderer>
#include <QTextStream>

namespace {

struct CardColours
{
    QColor top;
    QColor bottom;
};

bool cardColours(const QString &category, CardColours &out)
{
    if (category == QLatin1String("fruits"))
        out = {QColor(0xFFF1E6), QColor(0xFFD8C2)};
    else if (category == QLatin1String("vegetables"))
        out = {QColor(0xEEF9E6), QColor(0xCDEBBE)};
    else if (category == QLatin1String("flowers"))
        out = {QColor(0xF6EEFF), QColor(0xDDCBF7)};
    else
        return false;
    return true;
}

int fail(const QString &message)
{
    QTextStream(stderr) << "makeart: " << message << "\n";
    return 1;
}

bool save(const QImage &image, const QString &path)
{
    const bool jpeg = path.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive);
    const QImage out = image.convertToFormat(jpeg ? QImage::Format_RGB32 : image.format());
    return out.save(path, nullptr, jpeg ? 92 : -1);
}

int picture(const QString &category, const QString &svgPath, const QString &outPath)
{
    CardColours colours;
    if (!cardColours(category, colours))
        return fail(QStringLiteral("unknown category ") + category);
    QSvgRenderer svg(svgPath);
    if (!svg.isValid())
        return fail(QStringLiteral("cannot read ") + svgPath);

    const QSize size(344, 300);
    QImage image(size, QImage::Format_RGB32);
    // The outer strip continues the cream frame drawn around the picture on
    // the main window's background.
    image.fill(QColor(0xFFF6E0));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);

    const QRectF card(6, 6, size.width() - 12, size.height() - 12);
    QPainterPath cardPath;
    cardPath.addRoundedRect(card, 26, 26);
    QLinearGradient fill(card.topLeft(), card.bottomLeft());
    fill.setColorAt(0, colours.top);
    fill.setColorAt(1, colours.bottom);
    p.fillPath(cardPath, fill);

    QRadialGradient glow(QPointF(172, 138), 150);
    glow.setColorAt(0, QColor(255, 255, 255, 170));
    glow.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillPath(cardPath, glow);

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 40, 20, 26));
    p.drawEllipse(QPointF(172, 266), 92, 10);

    svg.setAspectRatioMode(Qt::KeepAspectRatio);
    svg.render(&p, QRectF(172 - 116, 30, 232, 232));
    p.end();
    return save(image, outPath) ? 0 : fail(QStringLiteral("cannot write ") + outPath);
}

int render(const QStringList &args)
{
    QSvgRenderer svg(args[0]);
    if (!svg.isValid())
        return fail(QStringLiteral("cannot read ") + args[0]);
    const QStringList dims = args[2].split(QLatin1Char('x'));
    if (dims.size() != 2)
        return fail(QStringLiteral("bad size ") + args[2]);
    const QSize size(dims[0].toInt(), dims[1].toInt());

    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    if (args.size() == 6) {
        QImage under(args[3]);
        if (under.isNull())
            return fail(QStringLiteral("cannot read ") + args[3]);
        image = under.copy(args[4].toInt(), args[5].toInt(), size.width(), size.height())
                    .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    svg.render(&p, QRectF(QPointF(0, 0), size));
    p.end();
    return save(image, args[1]) ? 0 : fail(QStringLiteral("cannot write ") + args[1]);
}

} // namespace

int main(int argc, char *argv[])
{
    headless::useOffscreenPlatform();
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const QString mode = args.isEmpty() ? QString() : args.takeFirst();
    if (mode == QLatin1String("picture") && args.size() == 3)
        return picture(args[0], args[1], args[2]);
    if (mode == QLatin1String("render") && (args.size() == 3 || args.size() == 6))
        return render(args);
    QTextStream(stderr) << "usage: makeart picture CATEGORY SVG OUT\n"
                           "       makeart render SVG OUT WIDTHxHEIGHT [UNDER X Y]\n";
    return 2;
}
