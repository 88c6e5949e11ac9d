#pragma once
#include "displaysettings.h"

#include <QSize>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

// What a switch of the display changes, to be put back exactly: the screen's
// size, and, on a screen with more than one output on, the primary output's
// CRTC as it was. Plain data of a fixed size, so that it can travel to
// another process.
struct ScreenRecord
{
    static constexpr int MaxOutputs = 8;

    int32_t width = 0; // the screen, in pixels
    int32_t height = 0;
    int32_t mmWidth = 0; // and in millimetres (0: not known)
    int32_t mmHeight = 0;
    // The primary output's CRTC (RRCrtc); 0 where the screen has one output
    // on and a switch changes the whole screen, so that its size is all
    // there is to put back.
    uint32_t crtc = 0;
    uint32_t mode = 0; // RRMode
    int32_t x = 0;
    int32_t y = 0;
    uint32_t rotation = 0; // Rotation
    int32_t outputCount = 0;
    uint32_t outputs[MaxOutputs] = {}; // RROutput

    // A record an X server could hold (a message from elsewhere is checked
    // with it before it is used).
    bool valid() const;
    bool operator==(const ScreenRecord &) const = default;
};

// Display modes of an X11 screen through XRandR, reported at 32 bits per
// pixel for a 24-bit visual. With one output on, the modes are the screen's
// sizes (each at its first refresh rate) and a change switches the whole
// screen. With more than one on, they are the primary output's, and a change
// sets that output's CRTC only: the other outputs keep their modes and
// places, and the screen grows or shrinks to hold them all. The record of
// what the first change found is kept, and asking for the size from before
// it puts that record back. Without an X display every call fails quietly.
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
    // The primary monitor's size where more than one output is on; else the
    // size the X server reports; where neither can be read, Qt's primary
    // screen, unless the connection is detached from the GUI.
    QSize screenSize() override;

    bool available() const { return m_display != nullptr; }
    // The size as the X server reports it through XRandR 1.1 (with several
    // outputs on, the first one's mode); invalid when it cannot be read.
    QSize serverSize();
    // The screen as it is now; invalid without an X display.
    ScreenRecord currentRecord();
    // Puts the screen back as record has it, where it differs now. False
    // where the server refused.
    bool restore(const ScreenRecord &record);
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
        int sizeIndex; // the XRandR 1.1 size, or -1
        unsigned long id; // the RRMode of the primary output, or 0
    };
    std::vector<Mode> modes();
    std::vector<Mode> primaryModes(unsigned long output);
    bool multipleOutputs();
    int32_t changePrimary(int width, int height);
    // Sets one CRTC and the screen's size around it, growing the screen
    // first where the CRTC needs more room and shrinking it last.
    bool apply(const ScreenRecord &target);
    // Takes in the server's notes of screen changes, so the connection's
    // idea of the screen's size is the server's.
    void refresh();

    void *m_display = nullptr; // Display*
    bool m_detached = false;
    // The screen before the first switch of the primary output, and the
    // primary monitor's size then.
    std::optional<ScreenRecord> m_before;
    QSize m_primarySizeBefore;
};

// Puts the screen of $DISPLAY back as record has it, where it differs,
// through a connection of its own detached from the GUI: for a thread or a
// process that may not touch the GUI's objects.
void restoreScreenDetached(const ScreenRecord &record);
