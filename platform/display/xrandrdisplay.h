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
    // The size the X server reports; where it cannot be read, Qt's primary
    // screen, unless the connection is detached from the GUI.
    QSize screenSize() override;

    bool available() const { return m_display != nullptr; }
    // The size as the X server reports it; invalid when it cannot be read.
    QSize serverSize();
    // For a connection used away from the GUI thread (a watchdog thread, a
    // process of its own): the size comes from the X server only, and a
    // broken connection ends the process with _exit(1) rather than Xlib's
    // exit(1), which would run static destructors on that thread while
    // another one still works with them. Call it once the GUI's own X
    // connection is set up: it chains to the I/O error handler found then.
    void detachFromGui();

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
    bool m_detached = false;
};

// Sets the screen of $DISPLAY to size, unless it has it already, through a
// connection of its own detached from the GUI: for a thread or a process that
// may not touch the GUI's objects.
void restoreScreenSizeDetached(QSize size);
