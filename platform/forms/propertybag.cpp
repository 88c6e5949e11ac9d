#include "propertybag.h"

#include "fonts.h"
#include "runtimeerror.h"
#include "units.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

namespace forms {

Font makeFont(const QFont &font)
{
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

bool valuesEqual(const PropertyValue &a, const PropertyValue &b)
{
    if (isObject(a) || isObject(b))
        return false; // objects are always stored
    if (isNumber(a) && isNumber(b))
        return valueToNumber(a) == valueToNumber(b);
    if (std::holds_alternative<QString>(a) && std::holds_alternative<QString>(b))
        return std::get<QString>(a) == std::get<QString>(b);
    return a.index() == b.index() && std::holds_alternative<std::monostate>(a);
}

const PropertyBag::Entry *PropertyBag::find(const QString &key) const
{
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
    m_entries.push_back({key.toLower(), value});
}

QString PropertyBag::readText(const QString &key, const QString &def) const
{
    return valueToText(ReadProperty(key, def));
}

bool PropertyBag::readBool(const QString &key, bool def) const
{
    return valueToNumber(ReadProperty(key, def)) != 0;
}

int16_t PropertyBag::readInt16(const QString &key, int16_t def) const
{
    return toInt16(valueToNumber(ReadProperty(key, def)));
}

int32_t PropertyBag::readInt32(const QString &key, int32_t def) const
{
    const PropertyValue v = ReadProperty(key, def);
    const double n = valueToNumber(v);
    // Colours are 32-bit values whose high bit may be set (system colours),
    // so an unsigned 32-bit number is taken as its 32-bit pattern.
    if (n > 2147483647.0 && n <= 4294967295.0)
        return int32_t(uint32_t(n));
    return toInt32(n);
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
                o.insert(QStringLiteral("value"), int(v));
            } else if constexpr (std::is_same_v<T, int32_t>) {
                o.insert(QStringLiteral("type"), QStringLiteral("int32"));
                o.insert(QStringLiteral("value"), qint64(v));
            } else if constexpr (std::is_same_v<T, Font>) {
                o.insert(QStringLiteral("type"), QStringLiteral("font"));
                QJsonObject f;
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
                    if (!pictureBase.isEmpty() && name.startsWith(pictureBase + QLatin1Char('/')))
                        name = name.mid(pictureBase.size() + 1);
                }
                o.insert(QStringLiteral("value"), name);
            }
        }, e.value);
        array.append(o);
    }
    return array;
}

PropertyBag PropertyBag::fromJson(const QJsonArray &array, const QString &pictureBase)
{
    PropertyBag bag;
    for (const QJsonValue &item : array) {
        const QJsonObject o = item.toObject();
        const QString key = o.value(QStringLiteral("key")).toString().toLower();
        const QString type = o.value(QStringLiteral("type")).toString();
        const QJsonValue value = o.value(QStringLiteral("value"));
        PropertyValue v;
        if (type == QLatin1String("text")) {
            v = value.toString();
        } else if (type == QLatin1String("bool")) {
            v = value.toBool();
        } else if (type == QLatin1String("int16")) {
            v = int16_t(value.toInt());
        } else if (type == QLatin1String("int32")) {
            v = int32_t(uint32_t(qint64(value.toDouble())));
        } else if (type == QLatin1String("font")) {
            const QJsonObject f = value.toObject();
            v = makeFont(layoutFont(f.value(QStringLiteral("family")).toString(),
                                    f.value(QStringLiteral("size")).toDouble(8.25),
                                    f.value(QStringLiteral("bold")).toBool(), f.value(QStringLiteral("italic")).toBool(),
                                    f.value(QStringLiteral("underline")).toBool(),
                                    f.value(QStringLiteral("strikeout")).toBool()));
        } else if (type == QLatin1String("picture")) {
            const QString name = value.toString();
            if (name.isEmpty())
                v = makePicture(QImage());
            else
                v = LoadPicture(QFileInfo(name).isAbsolute() ? name : pictureBase + QLatin1Char('/') + name);
        }
        bag.m_entries.push_back({key, v});
    }
    return bag;
}

StoredSettings StoredSettings::load(const QString &file)
{
    StoredSettings settings;
    settings.m_pictureBase = QFileInfo(file).path();
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return settings;
    const QJsonObject root = QJsonDocument::fromJson(f.readAll()).object();
    for (auto it = root.begin(); it != root.end(); ++it)
        settings.m_bags.emplace_back(it.key(), PropertyBag::fromJson(it.value().toArray(), settings.m_pictureBase));
    return settings;
}

PropertyBag StoredSettings::bag(const QString &instance) const
{
    for (const auto &[name, bag] : m_bags)
        if (name == instance)
            return bag;
    return {};
}

void StoredSettings::setBag(const QString &instance, const PropertyBag &bag)
{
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
