#pragma once
// The host's keyed store of a custom control's settings: ordered, typed
// entries read with a default and written with a default. Keys match without
// regard to case and are kept in lower case; a key may be written twice and
// every read gives its first entry. A plain value equal to the default given
// at writing is not stored; a value written without a default, and every font
// or picture object, always is.
#include "picture.h"

#include <QFont>
#include <QJsonArray>
#include <QString>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace forms {

// A font object, shared by reference like a picture.
using Font = std::shared_ptr<QFont>;
Font makeFont(const QFont &font);

// "Nothing" (no object) is std::monostate.
using PropertyValue = std::variant<std::monostate, QString, bool, int16_t, int32_t, Font, Picture>;

class PropertyBag
{
public:
    struct Entry
    {
        QString key; // lower case
        PropertyValue value;
    };

    // The value of the first entry under key, or def when there is none.
    PropertyValue ReadProperty(const QString &key, const PropertyValue &def = {}) const;
    void WriteProperty(const QString &key, const PropertyValue &value,
                       const std::optional<PropertyValue> &def = std::nullopt);

    // Reads converted to a field's kind: text that is no number raises error
    // 13 (Type mismatch), a number beyond the field's range error 6; a
    // Boolean is any nonzero number; a font or picture key holding anything
    // else raises 13.
    QString readText(const QString &key, const QString &def) const;
    bool readBool(const QString &key, bool def) const;
    int16_t readInt16(const QString &key, int16_t def) const;
    int32_t readInt32(const QString &key, int32_t def) const;
    Font readFont(const QString &key, const Font &def) const;
    Picture readPicture(const QString &key, const Picture &def) const;

    bool contains(const QString &key) const;
    const std::vector<Entry> &entries() const { return m_entries; }
    void clear() { m_entries.clear(); }

    // Stored form: [{"key": .., "type": "text|bool|int16|int32|font|picture|nothing", "value": ..}].
    // Pictures are stored by file name, resolved against pictureBase when read
    // ("" is an empty picture object); fonts by family, size in points and style.
    // Reading raises 13 for an unknown type or a value of the wrong JSON kind,
    // 6 for a number beyond its type's range, 380 for a font smaller than a
    // pixel, and LoadPicture's errors for a picture.
    QJsonArray toJson(const QString &pictureBase = {}) const;
    static PropertyBag fromJson(const QJsonArray &array, const QString &pictureBase);

private:
    const Entry *find(const QString &key) const;
    std::vector<Entry> m_entries;
};

// Conversions of a stored value to a field's kind (same errors as above).
QString valueToText(const PropertyValue &value);
double valueToNumber(const PropertyValue &value);
// A 32-bit value: signed, or an unsigned 32-bit number taken as its pattern.
int32_t int32Pattern(double value);
bool valuesEqual(const PropertyValue &a, const PropertyValue &b);

// The stored settings of the custom-control instances of one window, by
// instance name, kept in one JSON file beside the window's layout:
// {"InstanceName": [entries], ...}.
class StoredSettings
{
public:
    // Loads file (a path or a Qt resource); a missing file, or one that is
    // not a JSON object, gives no instances. Pictures are found beside the
    // file. A malformed entry raises the errors of PropertyBag::fromJson.
    static StoredSettings load(const QString &file);
    static StoredSettings parse(const QByteArray &text, const QString &pictureBase);

    PropertyBag bag(const QString &instance) const;
    void setBag(const QString &instance, const PropertyBag &bag);
    bool save(const QString &file) const;

private:
    QString m_pictureBase;
    std::vector<std::pair<QString, PropertyBag>> m_bags;
};

// What a custom control learns from its host.
struct Ambient
{
    QFont Font;
    QString DisplayName;
    bool UserMode = true;
};

} // namespace forms
