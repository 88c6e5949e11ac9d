#pragma once
// An X screen's monitors as XRandR 1.2 and later describe them, as plain
// data, and the choice of what a switch of "the display" changes: the
// primary monitor and the outputs that mirror it, together or not at all.
// Outputs that extend the desktop elsewhere keep their modes and places.
#include <QRect>
#include <QSize>
#include <cstdint>
#include <optional>
#include <vector>

struct ScreenLayout
{
    struct Mode
    {
        unsigned long id = 0; // RRMode
        int width = 0;
        int height = 0;
        int rate = 60; // Hz, rounded
    };
    struct Output
    {
        unsigned long id = 0;   // RROutput
        unsigned long crtc = 0; // RRCrtc, 0 where the output is off
        std::vector<unsigned long> modes; // RRMode, the preferred first
    };
    struct Crtc
    {
        unsigned long id = 0;   // RRCrtc
        unsigned long mode = 0; // 0: off
        QRect rect;             // on the screen, rotation applied
        uint32_t rotation = 1;  // Rotation (RR_Rotate_0)
        std::vector<unsigned long> outputs;
    };

    QSize size; // the screen, in pixels
    QSize mm;   // and in millimetres (empty: not known)
    std::vector<Mode> modes;
    std::vector<Output> outputs;
    std::vector<Crtc> crtcs; // those the outputs name
    unsigned long primary = 0; // the output marked primary, or 0
    // XWayland offers modes but only pretends to switch, for the asking
    // client alone: the compositor owns the monitors.
    bool xwayland = false;
    // When the server's configuration last changed (a request to change a
    // CRTC names it).
    unsigned long configTimestamp = 0;

    const Crtc *crtc(unsigned long id) const;
    const Mode *mode(unsigned long id) const;
    // The output the program fills: the one marked primary, or, where none
    // is, the one whose CRTC lies at the screen's 0,0, else the first one
    // that is on; none where no output is on.
    const Output *primaryOutput() const;
    // The primary monitor's rectangle; empty where no output is on.
    QRect primaryMonitor() const;
    // The output's modes of that size, in its own order.
    std::vector<unsigned long> modesOfSize(const Output &output, QSize size) const;
    // The output's modes, one a size (at the rate listed first for it).
    std::vector<Mode> distinctSizes(const Output &output) const;
};

// A CRTC as it is, to be put back exactly.
struct CrtcRecord
{
    static constexpr int MaxOutputs = 8;

    uint32_t crtc = 0; // RRCrtc
    uint32_t mode = 0; // RRMode
    int32_t x = 0;
    int32_t y = 0;
    uint32_t rotation = 0; // Rotation
    int32_t outputCount = 0;
    uint32_t outputs[MaxOutputs] = {}; // RROutput

    bool operator==(const CrtcRecord &) const = default;
};

// What a switch of the display changes: every CRTC it sets and the screen's
// size. Plain data of a fixed size, so that it can travel to another
// process.
struct ScreenRecord
{
    static constexpr int MaxCrtcs = 8;

    int32_t width = 0; // the screen, in pixels
    int32_t height = 0;
    int32_t mmWidth = 0; // and in millimetres (0: not known)
    int32_t mmHeight = 0;
    int32_t crtcCount = 0;
    CrtcRecord crtcs[MaxCrtcs] = {};

    // A record an X server could hold (a message from elsewhere is checked
    // with it before it is used).
    bool valid() const;
    bool operator==(const ScreenRecord &) const = default;
};

// A switch of the primary monitor and its mirrors: the screen before it,
// to be put back, and after it.
struct ScreenSwitch
{
    ScreenRecord before;
    ScreenRecord after;
};

// A mirror is an output on the primary's CRTC, or on a CRTC at the same
// place and of the same size. Each of them changes to a mode of that size,
// in its place and rotation, and the screen becomes the smallest that holds
// every CRTC that is on. None where no output is on, or where the primary
// output or a mirror has no mode of that size.
std::optional<ScreenSwitch> planSwitch(const ScreenLayout &layout, QSize size);

// Millimetres for a new size in pixels at the screen's present density, as
// the xrandr tool keeps them.
int keepDensity(int pixels, int oldPixels, int oldMm);
