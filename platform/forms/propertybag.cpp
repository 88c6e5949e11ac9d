/*
 * Implements the typed settings store and its JSON form. A PropertyBag keeps entries in write
 * order; reads find the first entry by key, fall back to the default and convert through
 * valueToText, valueToNumber and int32Pattern. toJson and fromJson map each variant alternative to
 * a tagged JSON object, loading pictures from files on the way in. StoredSettings keeps one bag
 * per instance name and reads or writes them all as a single JSON object.
 */
#include "propertybag.h"

#include "fileread.h"
#include "fonts.h"
#include "runtimeerror.h"
#include "units.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace forms {

Font makeFont(const QFont &font)
{
    // Each call makes a new shared copy, so fonts built from the same QFont are separate objects.
    return std::make_shared<QFont>(font);
}

namespace {
bool isObject(const PropertyValue &v)
{
    return std::holds_alternative<Font>(v) || std::holds_alternative<Picture>(v);
}
bool isNumber(const PropertyValue &v)
{
    return std::holds_alternative<bool>(v) || std::holds_alternative<int16_t>(v) || std::holds_alternative<int32_t>(v);
}
} // namespace

QString valueToText(const PropertyValue &value)
{
    if (const auto *s = std::get_if<QString>(&value))
        return *s;
    if (const auto *b = std::get_if<bool>(&value))
        return *b ? QStringLiteral("True") : QStringLiteral("False");
    if (const auto *i = std::get_if<int16_t>(&value))
        return QString::number(*i);
    if (const auto *i = std::get_if<int32_t>(&value))
        return QString::number(*i);
    if (std::holds_alternative<std::monostate>(value))
        return QString();
    // A font or picture has no text form.
    throw RuntimeError(13);
}

double valueToNumber(const PropertyValue &value)
{
    if (const auto *b = std::get_if<bool>(&value))
        return *b ? -1 : 0;
    if (const auto *i = std::get_if<int16_t>(&value))
        return *i;
    if (const auto *i = std::get_if<int32_t>(&value))
        return *i;
    if (const auto *s = std::get_if<QString>(&value)) {
        // Text is trimmed, and True or False in any case becomes -1 or 0 before numeric parsing.
        const QString t = s->trimmed();
        if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return -1;
        if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return 0;
        return textToNumber(t);
    }
    if (std::holds_alternative<std::monostate>(value))
        return 0;
    throw RuntimeError(13);
}

int32_t int32Pattern(double n)
{
    // Colours are 32-bit values whose high bit may be set (system colours),
    // so an unsigned 32-bit number is taken as its 32-bit pattern.
    const double r = std::isnan(n) ? n : roundHalfEven(n);
    // Rounding comes first, so 2147483647.6 becomes 2147483648 and takes the pattern path;
    // 4294967295 gives the pattern of all ones, that is -1. Everything else, NaN and negatives
    // included, goes to toInt32 unrounded.
    if (r > 2147483647.0 && r <= 4294967295.0)
        return int32_t(uint32_t(r));
    return toInt32(n);
}

bool valuesEqual(const PropertyValue &a, const PropertyValue &b)
{
    if (isObject(a) || isObject(b))
        return false; // objects are always stored
    if (isNumber(a) && isNumber(b))
        return valueToNumber(a) == valueToNumber(b);
    if (std::holds_alternative<QString>(a) && std::holds_alternative<QString>(b))
        return std::get<QString>(a) == std::get<QString>(b);
    // Otherwise only Nothing equals Nothing.
    return a.index() == b.index() && std::holds_alternative<std::monostate>(a);
}

const PropertyBag::Entry *PropertyBag::find(const QString &key) const
{
    // Linear scan in write order; the first match wins.
    for (const Entry &e : m_entries)
        if (e.key.compare(key, Qt::CaseInsensitive) == 0)
            return &e;
    return nullptr;
}

bool PropertyBag::contains(const QString &key) const
{
    return find(key) != nullptr;
}

PropertyValue PropertyBag::ReadProperty(const QString &key, const PropertyValue &def) const
{
    const Entry *e = find(key);
    return e ? e->value : def;
}

void PropertyBag::WriteProperty(const QString &key, const PropertyValue &value, const std::optional<PropertyValue> &def)
{
    if (def && valuesEqual(value, *def))
        return;
    // Entries are only appended: writing a key again adds a second entry that ReadProperty never
    // reaches, since find stops at the first.
    m_entries.push_back({key.toLower(), value});
}

QString PropertyBag::readText(const QString &key, const QString &def) const
{
    // The default is wrapped as text, so a missing key returns def unchanged.
    return valueToText(ReadProperty(key, def));
}

bool PropertyBag::readBool(const QString &key, bool def) const
{
    // Goes through valueToNumber, so the text "True" and the int16 -1 both give true.
    return valueToNumber(ReadProperty(key, def)) != 0;
}

int16_t PropertyBag::readInt16(const QString &key, int16_t def) const
{
    return toInt16(valueToNumber(ReadProperty(key, def)));
}

int32_t PropertyBag::readInt32(const QString &key, int32_t def) const
{
    // Through int32Pattern, so a stored unsigned colour above 2147483647 keeps its bit pattern.
    return int32Pattern(valueToNumber(ReadProperty(key, def)));
}

Font PropertyBag::readFont(const QString &key, const Font &def) const
{
    const PropertyValue v = ReadProperty(key, def);
    if (const auto *f = std::get_if<Font>(&v))
        return *f;
    if (std::holds_alternative<std::monostate>(v))
        return nullptr;
    throw RuntimeError(13);
}

Picture PropertyBag::readPicture(const QString &key, const Picture &def) const
{
    const PropertyValue v = ReadProperty(key, def);
    if (const auto *p = std::get_if<Picture>(&v))
        return *p;
    if (std::holds_alternative<std::monostate>(v))
        return nullptr;
    throw RuntimeError(13);
}

QJsonArray PropertyBag::toJson(const QString &pictureBase) const
{
    QJsonArray array;
    for (const Entry &e : m_entries) {
        QJsonObject o;
        o.insert(QStringLiteral("key"), e.key);
        std::visit([&](const auto &v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                o.insert(QStringLiteral("type"), QStringLiteral("nothing"));
            } else if constexpr (std::is_same_v<T, QString>) {
                o.insert(QStringLiteral("type"), QStringLiteral("text"));
                o.insert(QStringLiteral("value"), v);
            } else if constexpr (std::is_same_v<T, bool>) {
                o.insert(QStringLiteral("type"), QStringLiteral("bool"));
                o.insert(QStringLiteral("value"), v);
            } else if constexpr (std::is_same_v<T, int16_t>) {
                o.insert(QStringLiteral("type"), QStringLiteral("int16"));
                // Both integer kinds are written as JSON numbers; a double holds every 32-bit
                // integer exactly, so fromJson reads them back unchanged.
                o.insert(QStringLiteral("value"), int(v));
            } else if constexpr (std::is_same_v<T, int32_t>) {
                o.insert(QStringLiteral("type"), QStringLiteral("int32"));
                o.insert(QStringLiteral("value"), qint64(v));
            } else if constexpr (std::is_same_v<T, Font>) {
                o.insert(QStringLiteral("type"), QStringLiteral("font"));
                QJsonObject f;
                // A null font writes an empty object, which fromJson reads as a default font
                // (empty family, 8.25 points, no style), not as Nothing.
                if (v) {
                    f.insert(QStringLiteral("family"), v->family());
                    f.insert(QStringLiteral("size"), fontPoints(*v));
                    f.insert(QStringLiteral("bold"), v->bold());
                    f.insert(QStringLiteral("italic"), v->italic());
                    f.insert(QStringLiteral("underline"), v->underline());
                    f.insert(QStringLiteral("strikeout"), v->strikeOut());
                }
                o.insert(QStringLiteral("value"), f);
            } else if constexpr (std::is_same_v<T, Picture>) {
                o.insert(QStringLiteral("type"), QStringLiteral("picture"));
                QString name;
                if (v && !v->source.isEmpty()) {
                    name = v->source;
                    // A source inside pictureBase is stored relative to it: base "/w" and source
                    // "/w/img/a.png" give "img/a.png"; any other source keeps its full path.
                    if (!pictureBase.isEmpty() && name.startsWith(pictureBase + QLatin1Char('/')))
                        name = name.mid(pictureBase.size() + 1);
                }
                // A picture with no source, or a null one, is stored as "" and reads back as an
                // empty picture, so an image not loaded from a file is not kept.
                o.insert(QStringLiteral("value"), name);
            }
        }, e.value);
        array.append(o);
    }
    return array;
}

namespace {
// A stored value of the wrong JSON kind is a type mismatch, as reading a
// setting of the wrong kind is.
QJsonValue expect(const QJsonValue &value, QJsonValue::Type type)
{
    if (value.type() != type)
        throw RuntimeError(13);
    return value;
}
} // namespace

PropertyBag PropertyBag::fromJson(const QJsonArray &array, const QString &pictureBase)
{
    PropertyBag bag;
    for (const QJsonValue &item : array) {
        const QJsonObject o = expect(item, QJsonValue::Object).toObject();
        // Keys are lowered on reading as on writing, so find's first-match rule holds for stored
        // files too.
        const QString key = expect(o.value(QStringLiteral("key")), QJsonValue::String).toString().toLower();
        const QString type = expect(o.value(QStringLiteral("type")), QJsonValue::String).toString();
        const QJsonValue value = o.value(QStringLiteral("value"));
        PropertyValue v;
        if (type == QLatin1String("text")) {
            v = expect(value, QJsonValue::String).toString();
        } else if (type == QLatin1String("bool")) {
            v = expect(value, QJsonValue::Bool).toBool();
        } else if (type == QLatin1String("int16")) {
            v = toInt16(expect(value, QJsonValue::Double).toDouble());
        } else if (type == QLatin1String("int32")) {
            v = int32Pattern(expect(value, QJsonValue::Double).toDouble());
        } else if (type == QLatin1String("font")) {
            const QJsonObject f = expect(value, QJsonValue::Object).toObject();
            auto field = [&](const char *name, QJsonValue::Type type, const QJsonValue &def) {
                const QJsonValue x = f.value(QLatin1String(name));
                // An absent field takes its default; a present one of the wrong JSON kind raises
                // 13.
                return x.isUndefined() ? def : expect(x, type);
            };
            // Points times 4/3 is pixels at 96 per inch: 8.25 gives 11, while a size of 0 gives 0
            // and raises 380.
            const double points = field("size", QJsonValue::Double, 8.25).toDouble();
            // The size must give a font of at least one pixel.
            if (toInt16(points * 4.0 / 3.0) < 1)
                throw RuntimeError(380);
            v = makeFont(layoutFont(field("family", QJsonValue::String, QString()).toString(), points,
                                    field("bold", QJsonValue::Bool, false).toBool(),
                                    field("italic", QJsonValue::Bool, false).toBool(),
                                    field("underline", QJsonValue::Bool, false).toBool(),
                                    field("strikeout", QJsonValue::Bool, false).toBool()));
        } else if (type == QLatin1String("picture")) {
            // An empty name gives an empty picture object; a relative name is joined to
            // pictureBase with "/", and LoadPicture's errors pass through and abort the whole bag.
            const QString name = expect(value, QJsonValue::String).toString();
            if (name.isEmpty())
                v = makePicture(QImage());
            else
                v = LoadPicture(QFileInfo(name).isAbsolute() ? name : pictureBase + QLatin1Char('/') + name);
        } else if (type != QLatin1String("nothing")) {
            throw RuntimeError(13);
        }
        // Entries keep their stored order, duplicates included.
        bag.m_entries.push_back({key, v});
    }
    return bag;
}

StoredSettings StoredSettings::load(const QString &file)
{
    RegularFile::Status status;
    const QByteArray text = readRegularFile(file, SmallFileCap, &status);
    // Any status but Open, including a file over SmallFileCap, gives empty settings rather than an
    // error.
    if (status != RegularFile::Status::Open) {
        StoredSettings settings;
        settings.m_pictureBase = QFileInfo(file).path();
        return settings;
    }
    return parse(text, QFileInfo(file).path());
}

StoredSettings StoredSettings::parse(const QByteArray &text, const QString &pictureBase)
{
    StoredSettings settings;
    settings.m_pictureBase = pictureBase;
    // Text that is not JSON, or whose top level is not an object, gives an empty object and so no
    // instances; a member that is not an array raises 13.
    const QJsonObject root = QJsonDocument::fromJson(text).object();
    for (auto it = root.begin(); it != root.end(); ++it)
        settings.m_bags.emplace_back(it.key(),
                                     PropertyBag::fromJson(expect(it.value(), QJsonValue::Array).toArray(), pictureBase));
    return settings;
}

PropertyBag StoredSettings::bag(const QString &instance) const
{
    // Instance names match exactly, case included; an unknown name gives an empty bag.
    for (const auto &[name, bag] : m_bags)
        if (name == instance)
            return bag;
    return {};
}

void StoredSettings::setBag(const QString &instance, const PropertyBag &bag)
{
    // Replaces the bag of an existing name in place, so each name appears once and keeps its
    // position.
    for (auto &[name, existing] : m_bags) {
        if (name == instance) {
            existing = bag;
            return;
        }
    }
    m_bags.emplace_back(instance, bag);
}

bool StoredSettings::save(const QString &file) const
{
    QJsonObject root;
    for (const auto &[name, bag] : m_bags)
        root.insert(name, bag.toJson(QFileInfo(file).path()));
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    f.write(QJsonDocument(root).toJson(QJsonDocument::Indented));
    return true;
}

} // namespace forms
