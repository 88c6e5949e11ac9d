#pragma once
#include "displaysettings.h"

#include <QString>
#include <vector>

// Display modes of an X11 screen through XRandR. Modes are the screen's
// sizes (each at its first refresh rate), reported at 32 bits per pixel for
// a 24-bit visual. Without an X display every call fails quietly.
class XRandrDisplay : public DisplaySettings
{
public:
    // displayName: an X display name, or empty for $DISPLAY.
    explicit XRandrDisplay(const QString &displayName = {});
    ~XRandrDisplay() override;
    XRandrDisplay(const XRandrDisplay &) = delete;
    XRandrDisplay &operator=(const XRandrDisplay &) = delete;

    bool EnumDisplaySettingsA(int modeIndex, DEVMODE &mode) override;
    int32_t ChangeDisplaySettingsA(const DEVMODE &mode, uint32_t flags) override;
    QSize screenSize() override;

    bool available() const { return m_display != nullptr; }

private:
    struct Mode
    {
        int width;
        int height;
        int rate;
        int sizeIndex;
    };
    std::vector<Mode> modes();

    void *m_display = nullptr; // Display*
};
