/*
 * Keeps settings in a QMap keyed by "app/section/key", so reads see earlier saves within the same
 * test, and counts the saves.
 */
#pragma once
// An in-memory settings store.
#include "settings/settingsstore.h"

#include <QMap>

class FakeSettings : public SettingsStore
{
public:
    using SettingsStore::GetSetting;
    QString GetSetting(const QString &app, const QString &section, const QString &key,
                       const QString &defaultValue) override
    {
        // A missing key gives defaultValue; a stored empty string is returned as it is.
        return values.value(path(app, section, key), defaultValue);
    }
    void SaveSetting(const QString &app, const QString &section, const QString &key, const QString &value) override
    {
        values.insert(path(app, section, key), value);
        // Counts every save, including one that rewrites the same value.
        ++saves;
    }
    static QString path(const QString &app, const QString &section, const QString &key)
    {
        return app + QLatin1Char('/') + section + QLatin1Char('/') + key;
    }

    QMap<QString, QString> values; // "app/section/key" -> value
    int saves = 0;
};
