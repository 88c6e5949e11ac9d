// Brainlark: picks the real platform services and starts the program.
#include "app/mainform.h"
#include "app/modmain.h"
#include "app/programsetup.h"
#include "agent/characteragent.h"
#include "app/startup.h"
#include "display/displayguardian.h"
#include "display/xrandrdisplay.h"
#include "forms/clock.h"
#include "forms/dialogs.h"
#include "forms/random.h"
#include "forms/runtimeerror.h"
#include "forms/termination.h"
#include "keyboard/autorepeat.h"
#include "midi/fluidsynthoutput.h"
#include "platform/services.h"
#include "settings/settingsstore.h"
#include "shell/shell.h"
#include "sound/audioengine.h"
#include "sound/winmmsound.h"
#include "speech/speech.h"

#include <QApplication>
#include <QMessageBox>

int main(int argc, char *argv[])
{
    // Puts the display back however the process ends; first of all, so that
    // it shares no thread and no X connection with the program.
    DisplayGuardian guardian;
    prepareEnvironment();
    QApplication app(argc, argv);
    setUpApplication();
    // The program ends only from the character's Hide event.
    QApplication::setQuitOnLastWindowClosed(false);
    keyboard::useDetectableAutoRepeat();

    IniSettingsStore settings(IniSettingsStore::defaultFolder());
    XRandrDisplay display;
    // Only a display this copy changed is put back: a second copy started
    // on a switched display leaves it to the first.
    guardian.follow(display);
    forms::QtDialogs dialogs;
    DesktopShell shell;
    AudioEngine audio;
    WinmmSound sound(audio);
    EspeakSpeech speech;
    CharacterAgent agent(QCoreApplication::applicationDirPath() + QStringLiteral("/Characters"), &speech, &audio);
    FluidSynthOutput midi;
    forms::Random random;
    forms::Clock clock;

    Services services;
    services.settings = &settings;
    services.display = &display;
    services.dialogs = &dialogs;
    services.shell = &shell;
    services.agent = &agent;
    services.sound = &sound;
    services.midi = &midi;
    services.random = &random;
    services.clock = &clock;

    ModMain modMain;
    modMain.ProgramFolder = QCoreApplication::applicationDirPath();

    std::unique_ptr<MainForm> mainForm;
    // Where it fails, the guardian stays armed and tries once more at the
    // end.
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

    // The program changes the display mode, so a request to terminate (a
    // logout, Ctrl+C in a terminal) puts it back before the program ends;
    // with the window's thread busy, through a connection of its own.
    forms::TerminationWatch termination(
        [&] {
            restoreDisplay();
            forms::endProgram(0);
        },
        guardian.restoreFromThread());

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
    // The display is back and every setting was written when it was saved.
    // What is left runs on threads that play or wait on a sound server (the
    // audio thread, the synthesiser's drivers, the speech thread): tearing
    // their main loops down under them is how an end aborts, so the process
    // ends without tearing down, within a bound whatever its output waits on.
    forms::endProcessWithin(std::chrono::milliseconds(1500), code);
    forms::endProcessNow();
}
