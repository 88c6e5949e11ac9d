// Brainlark: picks the real platform services and starts the program.
#include "app/mainform.h"
#include "app/modmain.h"
#include "app/startup.h"
#include "display/xrandrdisplay.h"
#include "forms/dialogs.h"
#include "forms/fonts.h"
#include "forms/runtimeerror.h"
#include "keyboard/autorepeat.h"
#include "midi/fluidsynthoutput.h"
#include "platform/services.h"
#include "settings/settingsstore.h"

#include <QApplication>
#include <QMessageBox>
#include <QSocketNotifier>
#include <QStyleFactory>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The program changes the display mode, so a request to terminate (a logout,
// Ctrl+C in a terminal) restores it before the program ends.
int g_signalPipe[2] = {-1, -1};

void onTerminateSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(g_signalPipe[0], &byte, 1);
}

void prepareEnvironment()
{
    // Geometry is laid out in pixels: no scaling, fonts at 96 DPI, and the
    // X11 platform so screen positions mean what they say.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qputenv("QT_SCALE_FACTOR", "1");
    qputenv("QT_FONT_DPI", "96");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}

} // namespace

int main(int argc, char *argv[])
{
    prepareEnvironment();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brainlark"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    forms::installFontSubstitutions();
    QApplication::setFont(forms::layoutFont(QStringLiteral("MS Sans Serif"), 8.25));
    keyboard::useDetectableAutoRepeat();

    IniSettingsStore settings(IniSettingsStore::defaultFolder());
    XRandrDisplay display;
    forms::QtDialogs dialogs;
    FluidSynthOutput midi;

    Services services;
    services.settings = &settings;
    services.display = &display;
    services.dialogs = &dialogs;
    services.midi = &midi;

    ModMain modMain;
    modMain.ProgramFolder = QCoreApplication::applicationDirPath();

    std::unique_ptr<MainForm> mainForm;
    auto restoreDisplay = [&] {
        if (mainForm)
            mainForm->RestoreDisplayMode();
    };

    forms::setRuntimeErrorHandler([&](const forms::RuntimeError &error) {
        if (forms::programEnding())
            return;
        forms::markProgramEnding();
        restoreDisplay();
        QMessageBox box(QMessageBox::NoIcon, forms::programTitle(), forms::runtimeErrorMessage(error),
                        QMessageBox::Ok);
        box.exec();
        QCoreApplication::exit(1);
    });

    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalPipe) == 0) {
        auto *notifier = new QSocketNotifier(g_signalPipe[1], QSocketNotifier::Read, &app);
        QObject::connect(notifier, &QSocketNotifier::activated, &app, [&] {
            char byte;
            [[maybe_unused]] const auto got = ::read(g_signalPipe[1], &byte, 1);
            restoreDisplay();
            forms::endProgram(0);
        });
        std::signal(SIGTERM, onTerminateSignal);
        std::signal(SIGINT, onTerminateSignal);
    }

    try {
        mainForm = Main(modMain, services, databasePassword(modMain.ProgramFolder));
    } catch (const forms::RuntimeError &error) {
        forms::reportUnhandled(error);
        return 1;
    }
    if (forms::programEnding())
        return 1;
    const int code = QApplication::exec();
    restoreDisplay();
    return code;
}
