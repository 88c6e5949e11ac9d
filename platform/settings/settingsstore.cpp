/*
 * Keeps one INI file per application name under m_folder. Each call opens a new QSettings on that
 * file, and only after isUsableSettingsFile accepts it. A read from a file that is unusable or
 * lacks the key gives the caller's default, and a write to an unusable file is dropped without
 * notice.
 */
#include "settingsstore.h"

#include "forms/fileread.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

IniSettingsStore::IniSettingsStore(QString folder)
    : m_folder(std::move(folder))
{
}

QString IniSettingsStore::defaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/brainlark");
}

QString IniSettingsStore::fileFor(const QString &appName) const
{
    QString name = appName;
    // This keeps the name to a single file in the folder: "a/b" maps to folder/a_b.ini.
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    return m_folder + QLatin1Char('/') + name + QStringLiteral(".ini");
}

bool isUsableSettingsFile(const QString &file)
{
    forms::RegularFile f;
    // An opened file is usable only within the cap; a file that fails to open is usable only when
    // it does not exist, since it can then be created.
    if (f.open(file))
        return f.size() <= forms::SmallFileCap;
    return f.status() == forms::RegularFile::Status::Missing;
}

QString IniSettingsStore::GetSetting(const QString &appName, const QString &section, const QString &key,
                                     const QString &defaultValue)
{
    if (!isUsableSettingsFile(fileFor(appName)))
        return defaultValue;
    QSettings settings(fileFor(appName), QSettings::IniFormat);
    settings.beginGroup(section);
    const QVariant value = settings.value(key);
    if (!value.isValid())
        return defaultValue;
    // An unquoted value with commas in it reads back as a list.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QStringLiteral(", "));
    return value.toString();
}

void IniSettingsStore::SaveSetting(const QString &appName, const QString &section, const QString &key,
                                   const QString &value)
{
    // The folder is made before the check so that a missing file can be created in it.
    QDir().mkpath(m_folder);
    if (!isUsableSettingsFile(fileFor(appName)))
        return;
    QSettings settings(fileFor(appName), QSettings::IniFormat);
    settings.beginGroup(section);
    settings.setValue(key, value);
    settings.endGroup();
    settings.sync();
}
