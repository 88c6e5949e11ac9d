/*
 * Opens the program's database connection and shows the main window, and finds the database
 * password. Main stores the connection in modMain before MainForm is built from modMain, so the
 * form can already use it.
 */
#include "startup.h"

#include "db/connection.h"
#include "display/taskbar.h"
#include "mainform.h"
#include "modmain.h"
#include "settings/settingsstore.h"

#include <QGuiApplication>
#include <QSettings>

std::unique_ptr<MainForm> Main(ModMain &modMain, Services &services, const QString &databasePassword)
{
    modMain.DbConnection = std::make_shared<db::Connection>();
    modMain.DbConnection->CursorLocation = db::adUseClient;
    modMain.DbConnection->ConnectionString = imageDatabaseConnectionString(modMain.ProgramFolder, databasePassword);
    modMain.DbConnection->Open(QString(), QString(), QString(), -1);

    auto form = std::make_unique<MainForm>(modMain, services);
    form->Show();
    // The main window stays out of the desktop's task bar.
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        skipTaskbar(form->winId());
    return form;
}

QString databasePassword(const QString &programFolder)
{
    // An empty variable counts as unset and falls through to the file.
    const QByteArray fromEnvironment = qgetenv("BRAINLARK_DB_PASSWORD");
    if (!fromEnvironment.isEmpty())
        return QString::fromLocal8Bit(fromEnvironment);
    const QString file = programFolder + QStringLiteral("/brainlark.conf");
    // A file that fails this check gives an empty password, as does a file without the entry.
    if (!isUsableSettingsFile(file))
        return QString();
    QSettings conf(file, QSettings::IniFormat);
    return conf.value(QStringLiteral("Database/Password")).toString();
}
