/*
 * Two helpers over DisplaySettings: one fills a fixed name field, and one changes the screen's
 * size only when it differs.
 */
#include "displaysettings.h"

#include <cstring>

void setDeviceName(char (&field)[32], const QByteArray &name)
{
    std::memset(field, 0, sizeof field);
    // At most 31 bytes are copied, so the zeroed last byte always ends the name.
    std::memcpy(field, name.constData(), std::min<size_t>(size_t(name.size()), sizeof field - 1));
}

bool setScreenSize(DisplaySettings &display, QSize size)
{
    if (display.screenSize() == size)
        return true;
    DEVMODE mode;
    // Only width and height are named, so the other fields are ignored.
    mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT;
    mode.dmPelsWidth = uint32_t(size.width());
    mode.dmPelsHeight = uint32_t(size.height());
    return display.ChangeDisplaySettingsA(mode, 0) == DISP_CHANGE_SUCCESSFUL;
}
