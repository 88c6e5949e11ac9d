#pragma once
// What a fuzz target needs around the code it feeds: an offscreen
// application for fonts and painting, and Qt's warnings about bad input
// kept out of the fuzzer's output.
#include <QGuiApplication>

namespace fuzz {

inline void startApplication(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    static QGuiApplication app(*argc, *argv);
}

} // namespace fuzz
