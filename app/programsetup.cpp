#include "programsetup.h"

#include "display/displayprobe.h"
#include "display/screenfit.h"
#include "forms/fonts.h"

#include <QApplication>
#include <QStyleFactory>

#include <cstdio>
#include <cstdlib>

void prepareEnvironment()
{
    // Layouts are in pixels: no scaling from the screen's DPI, fonts at 96
    // DPI, and the X11 platform so screen positions mean what they say.
    // Where the display cannot switch to 800 x 600, one scale factor for
    // the whole program stands in for the switch.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qputenv("QT_FONT_DPI", "96");
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    ScreenFit fit;
    if (platform.isEmpty() || platform.startsWith("xcb")) {
        const DisplayProbe probe = probeDisplay();
        if (!probe.connected && platform.isEmpty()) {
            std::fputs("Brainlark needs an X11 display (on a Wayland desktop, XWayland), "
                       "and none could be opened: DISPLAY is not set or not reachable.\n",
                       stderr);
            std::exit(1);
        }
        if (probe.connected)
            fit = chooseScreenFit(probe.monitor, probe.canSwitchTo800x600());
    }
    setActiveScreenFit(fit);
    qputenv("QT_SCALE_FACTOR", QByteArray::number(fit.scale, 'g', 12));
    if (platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", "xcb");
}

void setUpApplication()
{
    QApplication::setApplicationName(QStringLiteral("Brainlark"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    forms::installFontSubstitutions();
    QApplication::setFont(forms::layoutFont(QStringLiteral("MS Sans Serif"), 8.25));
}
