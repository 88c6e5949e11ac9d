/*
 * Reads a character file under a size cap, parses its XML in one streaming pass into drawing size,
 * voice, layers and animations, then gives the same bytes to an SVG renderer that must hold an
 * element for every layer id. An animation is a list of poses, and lookAt walks it to blend layer
 * moves from the previous look toward each pose over its ms, then holds that pose. render draws
 * each visible layer into a transparent frame with room on top. Each layer's own move is composed
 * with its parent's transform and the figure-wide "all" move. Format faults are thrown by parse as
 * CharacterFormatError, and load turns them into load-failed run-time errors.
 */
#include "characterfile.h"
#include "agent.h"
#include "forms/fileread.h"
#include "forms/runtimeerror.h"

#include <QFileInfo>
#include <QPainter>
#include <QSvgRenderer>
#include <QXmlStreamReader>

#include <cmath>
#include <limits>

namespace agent {

namespace {

// Rows added above the drawing, in both frameSize and render's first translate, so a figure moved
// upward by a negative dy still lands inside the image.
constexpr int TopRoom = 24;
// Elements in this namespace describe the character; every other element is taken as part of the
// SVG drawing.
const QString Ns = QStringLiteral("urn:brainlark:character");

// The fallback is used only when the attribute is absent; a present but empty or non-numeric
// value, or an infinite or NaN one, throws instead (ms="" throws, a missing ms gives 0).
double number(const QXmlStreamAttributes &a, const QString &key, double fallback)
{
    if (!a.hasAttribute(key))
        return fallback;
    bool ok = false;
    const double v = a.value(key).toDouble(&ok);
    if (!ok || !std::isfinite(v))
        throw CharacterFormatError{QStringLiteral("attribute %1 is not a number").arg(key)};
    return v;
}

// A number that must lie in [low, high]: far beyond what any drawing uses,
// close enough that sizes, times and transforms stay well inside int and
// the painter's range.
double bounded(const QXmlStreamAttributes &a, const QString &key, double fallback, double low, double high)
{
    // An absent attribute returns its fallback unchecked, so every fallback must lie in [low,
    // high]; each caller's does (160 in [1, 1000], 1 in [-100, 100]).
    const double v = number(a, key, fallback);
    if (v < low || v > high)
        throw CharacterFormatError{QStringLiteral("attribute %1 is out of range").arg(key)};
    return v;
}

constexpr double MaxSize = 4096;    // pixels, each way
constexpr double MaxTime = 60000;   // ms of one pose
constexpr double MaxOffset = 10000; // pixels a layer moves, and pivots

// "x y": two numbers within the drawing's reach.
QPointF pivot(const QString &text)
{
    // Exactly two space-separated tokens are needed: "10 20" gives (10, 20), while "10,20" or "10
    // 20 30" leave okX false and throw.
    const QStringList p = text.split(u' ', Qt::SkipEmptyParts);
    bool okX = false, okY = false;
    const double x = p.size() == 2 ? p[0].toDouble(&okX) : 0, y = p.size() == 2 ? p[1].toDouble(&okY) : 0;
    if (!okX || !okY || !std::isfinite(x) || !std::isfinite(y))
        throw CharacterFormatError{QStringLiteral("attribute pivot is not two numbers")};
    if (std::abs(x) > MaxOffset || std::abs(y) > MaxOffset)
        throw CharacterFormatError{QStringLiteral("attribute pivot is out of range")};
    return {x, y};
}

// Linear blend of each field: f = 0 gives a, f = 1 gives b, and rotate 0 to 90 at f = 0.25 gives
// 22.5.
Move mix(const Move &a, const Move &b, double f)
{
    return {a.rotate + (b.rotate - a.rotate) * f, a.dx + (b.dx - a.dx) * f, a.dy + (b.dy - a.dy) * f,
            a.scale + (b.scale - a.scale) * f};
}

// Starts from a default Look, so a pose that leaves out mouth or eyes falls back to "closed" and
// "open" rather than keeping the earlier state. An empty prop hides any prop, and the pose's moves
// replace all earlier ones.
Look poseLook(const Pose &p)
{
    Look look;
    look.moves = p.moves;
    if (!p.mouth.isEmpty())
        look.mouth = p.mouth;
    if (!p.eyes.isEmpty())
        look.eyes = p.eyes;
    look.prop = p.prop;
    return look;
}

} // namespace

// Sums in 64 bits and clamps to the int maximum, since each pose may add up to 120000 ms.
int Animation::durationMs() const
{
    qint64 total = 0;
    for (const Pose &p : poses)
        total += p.ms + p.hold;
    return int(std::min<qint64>(total, std::numeric_limits<int>::max()));
}

// Each pose takes ms to reach and then hold to stay. With A{ms 100, hold 50} and B{ms 200}, t =
// 180 passes A's 100 and 50, leaving 30 into B, so f = 0.15 from A toward B. The trace assumes t
// is zero or more.
Look Animation::lookAt(const Look &from, int t) const
{
    Look previous = from;
    for (const Pose &p : poses) {
        Look target = poseLook(p);
        // Only moves are blended; mouth, eyes and prop switch to the target's values at the start
        // of the transition.
        if (t < p.ms) {
            const double f = double(t) / p.ms;
            Look look = target;
            QHash<QString, Move> moves;
            // Moves missing on one side blend with a default Move (no rotation or offset, scale
            // 1), so a layer dropped by the pose eases back to rest and a new one eases out of
            // rest.
            for (auto it = previous.moves.cbegin(); it != previous.moves.cend(); ++it)
                moves.insert(it.key(), mix(it.value(), target.moves.value(it.key()), f));
            for (auto it = target.moves.cbegin(); it != target.moves.cend(); ++it)
                if (!previous.moves.contains(it.key()))
                    moves.insert(it.key(), mix(Move{}, it.value(), f));
            look.moves = moves;
            return look;
        }
        t -= p.ms;
        if (t < p.hold)
            return target;
        t -= p.hold;
        previous = target;
    }
    // Past the end this is the last pose's look; with no poses it is `from` unchanged.
    return previous;
}

std::shared_ptr<CharacterFile> CharacterFile::load(const QString &path)
{
    // Messages name the file by its file name alone, not its full path.
    const QString shown = QFileInfo(path).fileName();
    forms::RegularFile::Status status;
    const QByteArray text = forms::readRegularFile(path, FileCap, &status);
    switch (status) {
    case forms::RegularFile::Status::Open:
        break;
    case forms::RegularFile::Status::Missing:
        throw forms::RuntimeError(AgentError::LoadFailed,
                                  QStringLiteral("The character file %1 was not found").arg(shown));
    case forms::RegularFile::Status::NotRegular:
        throw forms::RuntimeError(AgentError::LoadFailed,
                                  QStringLiteral("The character file %1 is not a file").arg(shown));
    case forms::RegularFile::Status::TooLarge:
        throw forms::RuntimeError(AgentError::LoadFailed,
                                  QStringLiteral("The character file %1 is larger than %2 bytes").arg(shown).arg(FileCap));
    // Any other read status is reported as unreadable.
    default:
        throw forms::RuntimeError(AgentError::LoadFailed,
                                  QStringLiteral("The character file %1 could not be read").arg(shown));
    }
    // Format faults from parse become the same load-failed error number as read faults, with the
    // parser's reason appended.
    try {
        return parse(text, shown);
    } catch (const CharacterFormatError &e) {
        throw forms::RuntimeError(AgentError::LoadFailed,
                                  QStringLiteral("%1 is not a valid character file: %2").arg(shown, e.reason));
    }
}

std::shared_ptr<CharacterFile> CharacterFile::parse(const QByteArray &text, const QString &name)
{
    // current and pose point into c's own containers and are reassigned before each new animation
    // or pose is added.
    std::shared_ptr<CharacterFile> c(new CharacterFile);
    QXmlStreamReader xml(text);
    Animation *current = nullptr;
    Pose *pose = nullptr;
    bool seenCharacter = false;
    bool seenSvg = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto a = xml.attributes();
            const auto tag = xml.name();
            // Only the first svg element outside the character namespace sets the size; int()
            // truncates fractions, and a missing width or height stays 0 and fails the size check
            // below.
            if (tag == u"svg" && xml.namespaceUri() != Ns && !seenSvg) {
                seenSvg = true;
                c->m_size = QSize(int(bounded(a, QStringLiteral("width"), 0, 0, MaxSize)),
                                  int(bounded(a, QStringLiteral("height"), 0, 0, MaxSize)));
            }
            // All other drawing elements are left to the SVG renderer.
            if (xml.namespaceUri() != Ns)
                continue;
            if (tag == u"character") {
                seenCharacter = true;
                // An empty name is replaced by the file's name once parsing ends.
                c->m_name = a.value(QLatin1String("name")).toString();
            } else if (tag == u"voice") {
                c->m_voice.name = a.value(QLatin1String("name")).toString();
                // Defaults apply per attribute, so <voice name="x"/> gets rate 160, pitch 50 and
                // range 50.
                c->m_voice.rate = int(bounded(a, QStringLiteral("rate"), 160, 1, 1000));
                c->m_voice.pitch = int(bounded(a, QStringLiteral("pitch"), 50, 0, 100));
                c->m_voice.range = int(bounded(a, QStringLiteral("range"), 50, 0, 100));
            } else if (tag == u"layer") {
                Layer layer;
                layer.id = a.value(QLatin1String("id")).toString();
                if (layer.id.isEmpty())
                    throw CharacterFormatError{QStringLiteral("a layer has no id")};
                // Defaults to the drawing's bottom centre, using whatever size has been read so
                // far, so the svg size attributes must come before any layer.
                layer.pivot = QPointF(c->m_size.width() / 2.0, c->m_size.height());
                if (a.hasAttribute(QLatin1String("pivot")))
                    layer.pivot = pivot(a.value(QLatin1String("pivot")).toString());
                layer.parent = a.value(QLatin1String("parent")).toString();
                // "mouth=open" gives key "mouth" and value "open"; "a=b=c" gives value "b=c"; text
                // with no '=' gives an empty value.
                const QString when = a.value(QLatin1String("when")).toString();
                if (!when.isEmpty()) {
                    layer.whenKey = when.section(u'=', 0, 0);
                    layer.whenValue = when.section(u'=', 1);
                }
                c->m_layers.append(layer);
            } else if (tag == u"animation") {
                const QString n = a.value(QLatin1String("name")).toString();
                if (n.isEmpty())
                    throw CharacterFormatError{QStringLiteral("an animation has no name")};
                // A repeated name, in any case, reopens the earlier animation: its poses are
                // appended to the same list and the later spelling becomes its name.
                current = &c->m_animations[n.toLower()];
                current->name = n;
            } else if (tag == u"pose") {
                if (!current)
                    throw CharacterFormatError{QStringLiteral("a pose outside an animation")};
                current->poses.append(Pose{});
                pose = &current->poses.last();
                // Read once to reject negatives with a clearer message, then again through bounded
                // to cap them and truncate to int.
                const double ms = number(a, QStringLiteral("ms"), 0), hold = number(a, QStringLiteral("hold"), 0);
                if (ms < 0 || hold < 0)
                    throw CharacterFormatError{QStringLiteral("a pose has a negative time")};
                pose->ms = int(bounded(a, QStringLiteral("ms"), 0, 0, MaxTime));
                pose->hold = int(bounded(a, QStringLiteral("hold"), 0, 0, MaxTime));
                pose->mouth = a.value(QLatin1String("mouth")).toString();
                pose->eyes = a.value(QLatin1String("eyes")).toString();
                pose->prop = a.value(QLatin1String("prop")).toString();
            } else if (tag == u"move") {
                if (!pose)
                    throw CharacterFormatError{QStringLiteral("a move outside a pose")};
                // Keyed by the layer attribute: a second move for the same layer in one pose
                // replaces the first, and a negative scale mirrors the layer.
                pose->moves.insert(a.value(QLatin1String("layer")).toString(),
                                   Move{bounded(a, QStringLiteral("rotate"), 0, -3600, 3600),
                                        bounded(a, QStringLiteral("dx"), 0, -MaxOffset, MaxOffset),
                                        bounded(a, QStringLiteral("dy"), 0, -MaxOffset, MaxOffset),
                                        bounded(a, QStringLiteral("scale"), 1, -100, 100)});
            }
        } else if (xml.isEndElement() && xml.namespaceUri() == Ns) {
            // End tags clear the pointers, so a pose or move placed after its enclosing element
            // closed is rejected.
            if (xml.name() == u"animation")
                current = nullptr, pose = nullptr;
            else if (xml.name() == u"pose")
                pose = nullptr;
        }
    }
    // The reader stops at its first XML error, which is reported here with its line.
    if (xml.hasError())
        throw CharacterFormatError{QStringLiteral("line %1: %2").arg(xml.lineNumber()).arg(xml.errorString())};
    if (!seenCharacter)
        throw CharacterFormatError{QStringLiteral("no character description")};
    // Empty when either side is zero or less.
    if (c->m_size.isEmpty())
        throw CharacterFormatError{QStringLiteral("the drawing has no size")};
    if (c->m_layers.isEmpty())
        throw CharacterFormatError{QStringLiteral("no layers")};
    // The same bytes are parsed a second time as SVG, and each layer id must name an element in
    // it.
    c->m_svg = std::make_unique<QSvgRenderer>(text);
    if (!c->m_svg->isValid())
        throw CharacterFormatError{QStringLiteral("the drawing cannot be read")};
    for (const Layer &layer : std::as_const(c->m_layers))
        if (!c->m_svg->elementExists(layer.id))
            throw CharacterFormatError{QStringLiteral("layer %1 has no drawing").arg(layer.id)};
    if (c->m_name.isEmpty())
        c->m_name = name;
    return c;
}

CharacterFile::~CharacterFile() = default;

// A 200 x 300 drawing gives a 200 x 324 frame.
QSize CharacterFile::frameSize() const
{
    return m_size + QSize(0, TopRoom);
}

const Animation *CharacterFile::animation(const QString &name) const
{
    const auto it = m_animations.constFind(name.toLower());
    return it == m_animations.cend() ? nullptr : &it.value();
}

QImage CharacterFile::render(const Look &look) const
{
    QImage image(frameSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Everything is drawn below the TopRoom band.
    p.translate(0, TopRoom);

    QHash<QString, QTransform> transforms;
    // The point is moved by minus the pivot, then scaled, rotated and moved back with dx and dy
    // added, so scaling and rotation turn about the pivot. A layer with no move gets the identity.
    auto moveOf = [&](const QString &id, const QPointF &pivot) {
        const Move m = look.moves.value(id);
        QTransform t;
        t.translate(pivot.x() + m.dx, pivot.y() + m.dy);
        t.rotate(m.rotate);
        t.scale(m.scale, m.scale);
        t.translate(-pivot.x(), -pivot.y());
        return t;
    };
    // The figure-wide move turns about the drawing's bottom centre.
    const QTransform all = moveOf(QStringLiteral("all"), QPointF(m_size.width() / 2.0, m_size.height()));
    const QTransform base = p.transform();
    for (const Layer &layer : m_layers) {
        // The layer's own move is applied before its parent's full transform, so children follow
        // their parent. A parent not listed earlier gives the identity.
        QTransform t = moveOf(layer.id, layer.pivot);
        if (!layer.parent.isEmpty())
            t = t * transforms.value(layer.parent);
        // Stored before the visibility test, so children of a hidden layer still follow it.
        transforms.insert(layer.id, t);
        // Any key other than mouth or eyes is compared with the prop.
        if (!layer.whenKey.isEmpty()) {
            const QString &state = layer.whenKey == u"mouth" ? look.mouth
                                 : layer.whenKey == u"eyes"  ? look.eyes
                                                             : look.prop;
            if (state != layer.whenValue)
                continue;
        }
        const QRectF bounds = m_svg->boundsOnElement(layer.id);
        if (bounds.isEmpty())
            continue;
        // The layer's transform, then the figure's "all" move, then the TopRoom shift.
        p.setTransform(t * all * base);
        // Drawing the element into its own bounds keeps it where it sits in the drawing, before
        // the transform moves it.
        m_svg->render(&p, layer.id, bounds);
    }
    return image;
}

} // namespace agent
