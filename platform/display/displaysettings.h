#pragma once
// Display modes: enumerate the modes of the current display and change to
// one at once (not stored as the new default), in the shape of a DEVMODE
// record.
#include <QByteArray>
#include <QSize>
#include <cstdint>

constexpr uint32_t DM_BITSPERPEL = 0x40000;
constexpr uint32_t DM_PELSWIDTH = 0x80000;
constexpr uint32_t DM_PELSHEIGHT = 0x100000;
constexpr uint32_t DM_DISPLAYFREQUENCY = 0x400000;

constexpr int32_t DISP_CHANGE_SUCCESSFUL = 0;
constexpr int32_t DISP_CHANGE_FAILED = -1;
constexpr int32_t DISP_CHANGE_BADMODE = -2;

struct DEVMODE
{
    char dmDeviceName[32] = {};
    uint16_t dmSpecVersion = 0;
    uint16_t dmDriverVersion = 0;
    uint16_t dmSize = 0;
    uint16_t dmDriverExtra = 0;
    uint32_t dmFields = 0;
    char dmFormName[32] = {};
    uint16_t dmLogPixels = 0;
    uint32_t dmBitsPerPel = 0;
    uint32_t dmPelsWidth = 0;
    uint32_t dmPelsHeight = 0;
    uint32_t dmDisplayFlags = 0;
    uint32_t dmDisplayFrequency = 0;
};

class DisplaySettings
{
public:
    virtual ~DisplaySettings() = default;

    // Fills mode with the display mode of that index of the current display;
    // false when no such mode exists (mode is then left as it was).
    virtual bool EnumDisplaySettingsA(int modeIndex, DEVMODE &mode) = 0;
    // Changes the current display to the fields of mode named by dmFields,
    // at once; flags 0 only. DISP_CHANGE_SUCCESSFUL or a failure code.
    virtual int32_t ChangeDisplaySettingsA(const DEVMODE &mode, uint32_t flags) = 0;
    // The current screen size in pixels.
    virtual QSize screenSize() = 0;
};

// Writes text into a fixed 32-character name field.
void setDeviceName(char (&field)[32], const QByteArray &name);

// Sets the screen's width and height at once, unless it has them already.
bool setScreenSize(DisplaySettings &display, QSize size);
