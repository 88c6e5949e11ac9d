/*
 * Stands in for the display settings calls. EnumDisplaySettingsA walks the modes vector by index.
 * ChangeDisplaySettingsA logs each request, then applies only the width, height and depth that
 * dmFields marks, unless it refuses. screenSize reports the current mode, so a test can see
 * whether a change took effect.
 */
#pragma once
// A display with a list of modes and a current mode; records every change.
#include "display/displaysettings.h"

#include <vector>

class FakeDisplay : public DisplaySettings
{
public:
    struct Mode
    {
        uint32_t width, height, bpp;
    };
    std::vector<Mode> modes{{1024, 768, 32}, {800, 600, 32}, {640, 480, 16}};
    Mode current{1024, 768, 32};
    bool refuseChanges = false;
    std::vector<DEVMODE> changes;
    int enumCalls = 0;

    bool EnumDisplaySettingsA(int index, DEVMODE &mode) override
    {
        ++enumCalls;
        // Returning false past the end is what stops a caller's enumeration loop; with the three
        // default modes, index 3 ends it.
        if (index < 0 || index >= int(modes.size()))
            return false;
        mode.dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT;
        mode.dmPelsWidth = modes[size_t(index)].width;
        mode.dmPelsHeight = modes[size_t(index)].height;
        mode.dmBitsPerPel = modes[size_t(index)].bpp;
        return true;
    }
    int32_t ChangeDisplaySettingsA(const DEVMODE &mode, uint32_t flags) override
    {
        changes.push_back(mode);
        // Any nonzero flags fail like a refusal; the request stays in changes and current is left
        // as it was.
        if (refuseChanges || flags != 0)
            return DISP_CHANGE_FAILED;
        // A mode with only DM_BITSPERPEL set to 16 leaves 1024 x 768 and changes only the depth.
        if (mode.dmFields & DM_PELSWIDTH)
            current.width = mode.dmPelsWidth;
        if (mode.dmFields & DM_PELSHEIGHT)
            current.height = mode.dmPelsHeight;
        if (mode.dmFields & DM_BITSPERPEL)
            current.bpp = mode.dmBitsPerPel;
        return DISP_CHANGE_SUCCESSFUL;
    }
    QSize screenSize() override { return QSize(int(current.width), int(current.height)); }
};
