#pragma once
// The per-user settings store: texts addressed by application, section and
// key.
#include <QString>

class SettingsStore
{
public:
    virtual ~SettingsStore() = default;

    // The text stored under the three names, or the default when nothing is
    // stored there. Never fails for a missing application, section or key.
    virtual QString GetSetting(const QString &appName, const QString &section, const QString &key,
                               const QString &defaultValue = {}) = 0;
    QString GetSetting(const QString &appName, const QString &section, const QString &key, int defaultValue)
    {
        return GetSetting(appName, section, key, QString::number(defaultValue));
    }
    // Stores the text, creating the names as needed; on disk at once.
    virtual void SaveSetting(const QString &appName, const QString &section, const QString &key,
                             const QString &value) = 0;
};

// Whether QSettings may be given this file: QSettings reads a file whole and
// waits for a writer on a named pipe, so only an ordinary file of at most
// forms::SmallFileCap bytes, or none, is usable. A store treats any other
// file as one it can neither read nor write.
bool isUsableSettingsFile(const QString &file);

// INI files, one per application name, one group per section, in folder
// (the user's configuration folder for the program).
class IniSettingsStore : public SettingsStore
{
public:
    explicit IniSettingsStore(QString folder);
    // <XDG config home>/brainlark
    static QString defaultFolder();

    using SettingsStore::GetSetting;
    QString GetSetting(const QString &appName, const QString &section, const QString &key,
                       const QString &defaultValue) override;
    void SaveSetting(const QString &appName, const QString &section, const QString &key,
                     const QString &value) override;

    QString fileFor(const QString &appName) const;

private:
    QString m_folder;
};
