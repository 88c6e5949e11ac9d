#include "programsetup.h"

#include "forms/fonts.h"

#include <QApplication>
#include <QStyleFactory>

void prepareEnvironment()
{
    // Layouts are in pixels: no scaling, fonts at 96 DPI, and the X11
    // platform so screen positions mean what they say.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qputenv("QT_SCALE_FACTOR", "1");
    qputenv("QT_FONT_DPI", "96");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}

void setUpApplication()
{
    QApplication::setApplicationName(QStringLiteral("Brainlark"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    forms::installFontSubstitutions();
    QApplication::setFont(forms::layoutFont(QStringLiteral("MS Sans Serif"), 8.25));
}
