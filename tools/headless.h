// The picture generators draw with QPainter, whose text needs a
// QGuiApplication; they run without a display on the offscreen platform
// (unless QT_QPA_PLATFORM names another). Call before the application is made.
#pragma once

#include <QString>
#include <QTextStream>
#include <QtGlobal>

namespace headless {

inline void quietHandler(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    // The offscreen platform complains about a missing runtime folder, which
    // drawing never uses.
    if (message.startsWith(QLatin1String("QStandardPaths:")))
        return;
    if (type != QtDebugMsg)
        QTextStream(stderr) << message << "\n";
}

inline void useOffscreenPlatform()
{
    qInstallMessageHandler(quietHandler);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

} // namespace headless
