/*
 * Changes the screen mode and later puts the recorded size back. switchDisplayMode returns at once
 * when the screen is 12000 twips wide. Otherwise it records the current size in pixels in ModMain,
 * steps through EnumDisplaySettingsA until it fails, then sets 800 by 600 at 32 bits and marks
 * ResolutionChanged. restoreDisplayMode does nothing unless that flag is set, so it has effect
 * only after a switch.
 */
#include "displaymode.h"

#include "forms/units.h"
#include "modmain.h"

namespace {
int screenTwipsWidth(DisplaySettings &display)
{
    return forms::pixelsToTwips(display.screenSize().width());
}
int screenTwipsHeight(DisplaySettings &display)
{
    return forms::pixelsToTwips(display.screenSize().height());
}
} // namespace

void switchDisplayMode(DisplaySettings &display, ModMain &modMain, DEVMODE &screenMode)
{
    if (screenTwipsWidth(display) == 12000)
        return;
    for (int index = 0;; ++index) {
        // Twips are divided by TwipsPerPixel to get pixels back, then stored as int16.
        modMain.OldScreenWidth = forms::toInt16(screenTwipsWidth(display) / double(forms::TwipsPerPixel));
        modMain.OldScreenHeight = forms::toInt16(screenTwipsHeight(display) / double(forms::TwipsPerPixel));
        if (!display.EnumDisplaySettingsA(index, screenMode))
            break;
    }
    screenMode.dmFields = 0x1C0000;
    screenMode.dmPelsWidth = 800;
    screenMode.dmPelsHeight = 600;
    screenMode.dmBitsPerPel = 32;
    display.ChangeDisplaySettingsA(screenMode, 0);
    modMain.ResolutionChanged = true;
}

void restoreDisplayMode(DisplaySettings &display, const ModMain &modMain, DEVMODE &screenMode)
{
    if (!modMain.ResolutionChanged)
        return;
    for (int index = 0;; ++index) {
        if (!display.EnumDisplaySettingsA(index, screenMode))
            break;
    }
    // Only the width and height are set here, from the size recorded by switchDisplayMode.
    screenMode.dmFields = 0x180000;
    screenMode.dmPelsWidth = uint32_t(modMain.OldScreenWidth);
    screenMode.dmPelsHeight = uint32_t(modMain.OldScreenHeight);
    display.ChangeDisplaySettingsA(screenMode, 0);
}
