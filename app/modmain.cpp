/*
 * Builds the image database's connection string from the provider name, the Data\ImageData.db path
 * beside the program, fixed options and, last, the password.
 */
#include "modmain.h"

#include "db/connection.h"
#include "forms/paths.h"

QString imageDatabaseConnectionString(const QString &programFolder, const QString &password)
{
    return QStringLiteral("Provider=") + db::Connection::providerName() + QStringLiteral(";Data Source=")
        + forms::joinPath(programFolder, QStringLiteral("\\Data\\ImageData.db"))
        + QStringLiteral(";Persist Security Info=False;Database Password=") + password;
}
