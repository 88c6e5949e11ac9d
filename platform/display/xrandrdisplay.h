#pragma once
#include "displaysettings.h"
#include "screenlayout.h"

#include <QSize>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

// Display modes of an X11 screen through XRandR 1.2 and later, reported at
// 32 bits per pixel for a 24-bit visual. The modes are the primary output's;
// a change sets the primary output's CRTC and those of the outputs that
// mirror it, in their places, and the screen grows or shrinks to hold every
// CRTC that is on, while the other outputs keep their modes and places. The
// record of what the first change found is kept, and asking for the size
// from before it puts that record back. Without an X display every call
// fails quietly.
class XRandrDisplay : public DisplaySettings
{
public:
    // before: the screen as it was before this connection changed it, or
    // empty once it is back as it was.
    using OwnChangeListener = std::function<void(const std::optional<ScreenRecord> &before)>;

    // displayName: an X display name, or empty for $DISPLAY.
    explicit XRandrDisplay(const QString &displayName = {});
    ~XRandrDisplay() override;
    XRandrDisplay(const XRandrDisplay &) = delete;
    XRandrDisplay &operator=(const XRandrDisplay &) = delete;

    bool EnumDisplaySettingsA(int modeIndex, DEVMODE &mode) override;
    int32_t ChangeDisplaySettingsA(const DEVMODE &mode, uint32_t flags) override;
    // The primary monitor's size; where no output is on, the screen's; where
    // neither can be read, Qt's primary screen, unless the connection is
    // detached from the GUI.
    QSize screenSize() override;

    bool available() const { return m_display != nullptr; }
    // The whole screen's size as the X server has it now (every monitor);
    // invalid when it cannot be read.
    QSize serverSize();
    // Told just before this connection changes the screen, with the screen
    // as it was, and once the screen is back as it was; never about a
    // change made elsewhere, nor where putting it back failed.
    void onOwnChange(OwnChangeListener listener) { m_ownChange = std::move(listener); }
    // Puts the screen back as record has it, where it differs now. False
    // where the server refused or a CRTC of the record is gone.
    bool restore(const ScreenRecord &record);
    // For a connection used away from the GUI thread (a watchdog thread, a
    // process of its own): the size comes from the X server only, and a
    // broken connection ends the process with _exit(1) rather than Xlib's
    // exit(1), which would run static destructors on that thread while
    // another one still works with them. Call it once the GUI's own X
    // connection is set up: it chains to the I/O error handler found then.
    void detachFromGui();

private:
    ScreenLayout layout();
    int32_t putBack(const ScreenLayout &now);
    // Sets the CRTCs of target that differ from now, and the screen's size
    // around them, growing it first where a CRTC needs more room and
    // shrinking it last.
    bool apply(const ScreenLayout &now, const ScreenRecord &target);

    void *m_display = nullptr; // Display*
    bool m_detached = false;
    OwnChangeListener m_ownChange;
    // The screen before this connection's first change, and the primary
    // monitor's size then.
    std::optional<ScreenRecord> m_before;
    QSize m_primarySizeBefore;
};

// Puts the screen of $DISPLAY back as record has it, where it differs,
// through a connection of its own detached from the GUI: for a thread or a
// process that may not touch the GUI's objects.
void restoreScreenDetached(const ScreenRecord &record);
