#include "xrandrdisplay.h"

#include "primaryoutput.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <unistd.h>

namespace {
Display *dpy(void *p)
{
    return static_cast<Display *>(p);
}

// Xlib's I/O error handler is one for the process and ends it with exit()
// (Qt's xcb plugin sets one that reports the error first, then does the
// same); this one ends it at once for the detached connections and leaves
// the others to the handler it replaced.
std::mutex g_detachedMutex;
std::vector<Display *> g_detached;
XIOErrorHandler g_formerIOErrorHandler = nullptr;

int onIOError(Display *display)
{
    bool detached = false;
    {
        const std::lock_guard lock(g_detachedMutex);
        detached = std::find(g_detached.begin(), g_detached.end(), display) != g_detached.end();
    }
    if (detached)
        ::_exit(1);
    return g_formerIOErrorHandler ? g_formerIOErrorHandler(display) : 0;
}

// A refused request (a mode the CRTC cannot drive, a screen too small for
// it) is an X error, which Xlib's default handler answers with exit(): on
// the connections changing the display, errors are counted instead, and
// the others keep the handler they had.
std::mutex g_trapMutex;
std::map<Display *, int> g_errors;
XErrorHandler g_formerErrorHandler = nullptr;

int onError(Display *display, XErrorEvent *event)
{
    {
        const std::lock_guard lock(g_trapMutex);
        if (const auto it = g_errors.find(display); it != g_errors.end()) {
            ++it->second;
            return 0;
        }
    }
    return g_formerErrorHandler ? g_formerErrorHandler(display, event) : 0;
}

class ErrorTrap
{
public:
    explicit ErrorTrap(Display *display)
        : m_display(display)
    {
        static std::once_flag installed;
        std::call_once(installed, [] { g_formerErrorHandler = XSetErrorHandler(onError); });
        const std::lock_guard lock(g_trapMutex);
        g_errors[display] = 0;
    }
    ~ErrorTrap()
    {
        XSync(m_display, False);
        const std::lock_guard lock(g_trapMutex);
        g_errors.erase(m_display);
    }
    ErrorTrap(const ErrorTrap &) = delete;
    ErrorTrap &operator=(const ErrorTrap &) = delete;
    int errors()
    {
        XSync(m_display, False);
        const std::lock_guard lock(g_trapMutex);
        return g_errors[m_display];
    }

private:
    Display *m_display;
};

bool sideways(Rotation rotation)
{
    return (rotation & (RR_Rotate_90 | RR_Rotate_270)) != 0;
}

// The rectangle a CRTC covers with a mode of that size and that rotation.
QRect crtcRect(int x, int y, QSize mode, Rotation rotation)
{
    return QRect(QPoint(x, y), sideways(rotation) ? mode.transposed() : mode);
}

// Millimetres for a new size in pixels at the screen's present density, as
// the xrandr tool keeps them.
int keepDensity(int pixels, int oldPixels, int oldMm)
{
    return oldPixels > 0 ? int(std::lround(double(pixels) * oldMm / oldPixels)) : 0;
}

} // namespace

bool ScreenRecord::valid() const
{
    // X screens measure at most 32767 pixels a side.
    const auto side = [](int32_t v) { return v > 0 && v <= 32767; };
    if (!side(width) || !side(height) || mmWidth < 0 || mmHeight < 0)
        return false;
    if (crtc == 0)
        return outputCount == 0;
    return mode != 0 && outputCount >= 1 && outputCount <= MaxOutputs && x >= 0 && y >= 0 && x < 32768
           && y < 32768 && rotation != 0;
}

XRandrDisplay::XRandrDisplay(const QString &displayName)
{
    const QByteArray name = displayName.toLocal8Bit();
    Display *display = XOpenDisplay(name.isEmpty() ? nullptr : name.constData());
    if (!display)
        return;
    int eventBase = 0, errorBase = 0;
    if (!XRRQueryExtension(display, &eventBase, &errorBase)) {
        XCloseDisplay(display);
        return;
    }
    // The connection's screen size and millimetres follow the server's
    // through these notes (see refresh()).
    XRRSelectInput(display, DefaultRootWindow(display), RRScreenChangeNotifyMask);
    m_display = display;
}

XRandrDisplay::~XRandrDisplay()
{
    if (!m_display)
        return;
    if (m_detached) {
        const std::lock_guard lock(g_detachedMutex);
        g_detached.erase(std::find(g_detached.begin(), g_detached.end(), dpy(m_display)));
    }
    XCloseDisplay(dpy(m_display));
}

void XRandrDisplay::refresh()
{
    Display *display = dpy(m_display);
    XSync(display, False);
    while (XPending(display)) {
        XEvent event;
        XNextEvent(display, &event);
        XRRUpdateConfiguration(&event);
    }
}

bool XRandrDisplay::multipleOutputs()
{
    return m_display && findPrimaryOutput(dpy(m_display)).activeOutputs > 1;
}

std::vector<XRandrDisplay::Mode> XRandrDisplay::modes()
{
    std::vector<Mode> result;
    if (!m_display)
        return result;
    Display *display = dpy(m_display);
    const PrimaryOutput primary = findPrimaryOutput(display);
    if (primary.activeOutputs > 1)
        return primaryModes(primary.output);
    int count = 0;
    XRRScreenSize *sizes = XRRSizes(display, DefaultScreen(display), &count);
    for (int i = 0; i < count; ++i) {
        int rateCount = 0;
        short *rates = XRRRates(display, DefaultScreen(display), i, &rateCount);
        result.push_back({sizes[i].width, sizes[i].height, rateCount > 0 ? rates[0] : 60, i, 0});
    }
    return result;
}

std::vector<XRandrDisplay::Mode> XRandrDisplay::primaryModes(unsigned long outputId)
{
    std::vector<Mode> result;
    for (const OutputMode &mode : outputModes(dpy(m_display), outputId)) {
        // One entry a size, at the rate the output lists first for it.
        if (std::none_of(result.begin(), result.end(),
                         [&](const Mode &m) { return m.width == mode.width && m.height == mode.height; }))
            result.push_back({mode.width, mode.height, mode.rate, -1, mode.id});
    }
    return result;
}

bool XRandrDisplay::EnumDisplaySettingsA(int modeIndex, DEVMODE &mode)
{
    const std::vector<Mode> all = modes();
    if (modeIndex < 0 || modeIndex >= int(all.size()))
        return false;
    const Mode &m = all[size_t(modeIndex)];
    setDeviceName(mode.dmDeviceName, QByteArrayLiteral("X11 screen"));
    mode.dmSize = sizeof(DEVMODE);
    mode.dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT | DM_DISPLAYFREQUENCY;
    const int depth = DefaultDepth(dpy(m_display), DefaultScreen(dpy(m_display)));
    mode.dmBitsPerPel = depth == 24 ? 32 : uint32_t(depth);
    mode.dmPelsWidth = uint32_t(m.width);
    mode.dmPelsHeight = uint32_t(m.height);
    mode.dmDisplayFrequency = uint32_t(m.rate);
    return true;
}

int32_t XRandrDisplay::ChangeDisplaySettingsA(const DEVMODE &mode, uint32_t flags)
{
    if (!m_display || flags != 0)
        return DISP_CHANGE_FAILED;
    Display *display = dpy(m_display);
    const QSize current = screenSize();
    const int width = (mode.dmFields & DM_PELSWIDTH) ? int(mode.dmPelsWidth) : current.width();
    const int height = (mode.dmFields & DM_PELSHEIGHT) ? int(mode.dmPelsHeight) : current.height();
    if (mode.dmFields & DM_BITSPERPEL) {
        const int depth = DefaultDepth(display, DefaultScreen(display));
        const uint32_t bpp = depth == 24 ? 32 : uint32_t(depth);
        if (mode.dmBitsPerPel != bpp && !(depth == 24 && mode.dmBitsPerPel == 24))
            return DISP_CHANGE_BADMODE;
    }
    if (m_before || multipleOutputs())
        return changePrimary(width, height);
    for (const Mode &m : modes()) {
        if (m.width != width || m.height != height)
            continue;
        const Window root = RootWindow(display, DefaultScreen(display));
        XRRScreenConfiguration *config = XRRGetScreenInfo(display, root);
        if (!config)
            return DISP_CHANGE_FAILED;
        Rotation rotation = 0;
        XRRConfigCurrentConfiguration(config, &rotation);
        const Status status = XRRSetScreenConfig(display, config, root, m.sizeIndex, rotation, CurrentTime);
        XRRFreeScreenConfigInfo(config);
        XSync(display, False);
        return status == RRSetConfigSuccess ? DISP_CHANGE_SUCCESSFUL : DISP_CHANGE_FAILED;
    }
    return DISP_CHANGE_BADMODE;
}

int32_t XRandrDisplay::changePrimary(int width, int height)
{
    if (m_before && QSize(width, height) == m_primarySizeBefore) {
        const ScreenRecord before = *m_before;
        m_before.reset();
        return restore(before) ? DISP_CHANGE_SUCCESSFUL : DISP_CHANGE_FAILED;
    }
    Display *display = dpy(m_display);
    const PrimaryOutput primary = findPrimaryOutput(display);
    if (!primary.found())
        return DISP_CHANGE_FAILED;
    if (primary.geometry.size() == QSize(width, height))
        return DISP_CHANGE_SUCCESSFUL;
    unsigned long modeId = 0;
    for (const Mode &m : primaryModes(primary.output))
        if (m.width == width && m.height == height)
            modeId = m.id;
    if (!modeId)
        return DISP_CHANGE_BADMODE;

    // XWayland offers the primary output's modes but only pretends to
    // switch, for the asking client alone: the compositor owns the monitors.
    if (primary.xwayland)
        return DISP_CHANGE_FAILED;
    XRRScreenResources *resources = XRRGetScreenResourcesCurrent(display, DefaultRootWindow(display));
    if (!resources)
        return DISP_CHANGE_FAILED;
    // The primary CRTC keeps its place, rotation and outputs; the screen
    // becomes the smallest that holds every CRTC that is on.
    ScreenRecord target = currentRecord();
    if (!target.valid()) {
        XRRFreeScreenResources(resources);
        return DISP_CHANGE_FAILED;
    }
    QRect bounds = crtcRect(target.x, target.y, QSize(width, height), Rotation(target.rotation));
    for (int i = 0; i < resources->ncrtc; ++i) {
        if (resources->crtcs[i] == primary.crtc)
            continue;
        if (XRRCrtcInfo *crtc = XRRGetCrtcInfo(display, resources, resources->crtcs[i])) {
            if (crtc->mode)
                bounds |= QRect(crtc->x, crtc->y, int(crtc->width), int(crtc->height));
            XRRFreeCrtcInfo(crtc);
        }
    }
    XRRFreeScreenResources(resources);
    const ScreenRecord before = target;
    target.mode = uint32_t(modeId);
    target.width = bounds.right() + 1;
    target.height = bounds.bottom() + 1;
    target.mmWidth = keepDensity(target.width, before.width, before.mmWidth);
    target.mmHeight = keepDensity(target.height, before.height, before.mmHeight);
    if (!m_before) {
        m_before = before;
        m_primarySizeBefore = primary.geometry.size();
    }
    if (apply(target))
        return DISP_CHANGE_SUCCESSFUL;
    // Half a change is worse than none.
    restore(*m_before);
    m_before.reset();
    return DISP_CHANGE_FAILED;
}

ScreenRecord XRandrDisplay::currentRecord()
{
    ScreenRecord record;
    if (!m_display)
        return record;
    Display *display = dpy(m_display);
    const PrimaryOutput primary = findPrimaryOutput(display);
    if (primary.activeOutputs <= 1) {
        const QSize size = serverSize();
        record.width = size.width();
        record.height = size.height();
        return record;
    }
    refresh();
    const int screen = DefaultScreen(display);
    record.width = DisplayWidth(display, screen);
    record.height = DisplayHeight(display, screen);
    record.mmWidth = DisplayWidthMM(display, screen);
    record.mmHeight = DisplayHeightMM(display, screen);
    XRRScreenResources *resources = XRRGetScreenResourcesCurrent(display, DefaultRootWindow(display));
    if (!resources)
        return {};
    if (XRRCrtcInfo *crtc = XRRGetCrtcInfo(display, resources, primary.crtc)) {
        record.crtc = uint32_t(primary.crtc);
        record.mode = uint32_t(crtc->mode);
        record.x = crtc->x;
        record.y = crtc->y;
        record.rotation = crtc->rotation;
        record.outputCount = std::min(crtc->noutput, ScreenRecord::MaxOutputs);
        for (int i = 0; i < record.outputCount; ++i)
            record.outputs[i] = uint32_t(crtc->outputs[i]);
        XRRFreeCrtcInfo(crtc);
    }
    XRRFreeScreenResources(resources);
    return record;
}

bool XRandrDisplay::restore(const ScreenRecord &record)
{
    if (!m_display || !record.valid())
        return false;
    if (record.crtc == 0)
        return setScreenSize(*this, QSize(record.width, record.height));
    return apply(record);
}

bool XRandrDisplay::apply(const ScreenRecord &target)
{
    Display *display = dpy(m_display);
    const Window root = DefaultRootWindow(display);
    XRRScreenResources *resources = XRRGetScreenResourcesCurrent(display, root);
    if (!resources)
        return false;
    XRRCrtcInfo *crtc = XRRGetCrtcInfo(display, resources, target.crtc);
    if (!crtc) {
        XRRFreeScreenResources(resources);
        return false;
    }
    std::vector<RROutput> outputs(target.outputs, target.outputs + target.outputCount);
    const bool crtcAsTarget = crtc->mode == target.mode && crtc->x == target.x && crtc->y == target.y
                              && crtc->rotation == target.rotation
                              && std::equal(outputs.begin(), outputs.end(), crtc->outputs,
                                            crtc->outputs + crtc->noutput);
    XRRFreeCrtcInfo(crtc);

    refresh();
    const int screen = DefaultScreen(display);
    const QSize size(DisplayWidth(display, screen), DisplayHeight(display, screen));
    const QSize mm(DisplayWidthMM(display, screen), DisplayHeightMM(display, screen));
    const QSize targetSize(target.width, target.height);
    const QSize targetMm(target.mmWidth, target.mmHeight);
    if (crtcAsTarget && size == targetSize && (mm == targetMm || targetMm.isEmpty())) {
        XRRFreeScreenResources(resources);
        return true;
    }

    ErrorTrap trap(display);
    Status status = RRSetConfigSuccess;
    QSize now = size;
    QSize mmNow = mm;
    if (!crtcAsTarget) {
        const QSize room = size.expandedTo(targetSize);
        if (room != size) {
            now = room;
            mmNow = QSize(keepDensity(room.width(), size.width(), mm.width()),
                          keepDensity(room.height(), size.height(), mm.height()));
            XRRSetScreenSize(display, root, now.width(), now.height(), mmNow.width(), mmNow.height());
        }
        status = XRRSetCrtcConfig(display, resources, target.crtc, CurrentTime, target.x, target.y, target.mode,
                                  Rotation(target.rotation), outputs.data(), int(outputs.size()));
    }
    XRRFreeScreenResources(resources);
    const QSize mmWanted = targetMm.isEmpty() ? QSize(keepDensity(target.width, now.width(), mmNow.width()),
                                                      keepDensity(target.height, now.height(), mmNow.height()))
                                              : targetMm;
    if (status == RRSetConfigSuccess && (now != targetSize || mmNow != mmWanted))
        XRRSetScreenSize(display, root, target.width, target.height, mmWanted.width(), mmWanted.height());
    return status == RRSetConfigSuccess && trap.errors() == 0;
}

QSize XRandrDisplay::serverSize()
{
    if (!m_display)
        return {};
    Display *display = dpy(m_display);
    const Window root = RootWindow(display, DefaultScreen(display));
    XRRScreenConfiguration *config = XRRGetScreenInfo(display, root);
    if (!config)
        return {};
    Rotation rotation = 0;
    const SizeID current = XRRConfigCurrentConfiguration(config, &rotation);
    int count = 0;
    XRRScreenSize *sizes = XRRConfigSizes(config, &count);
    QSize size;
    if (current < count)
        size = QSize(sizes[current].width, sizes[current].height);
    XRRFreeScreenConfigInfo(config);
    return size;
}

QSize XRandrDisplay::screenSize()
{
    if (m_display) {
        const PrimaryOutput primary = findPrimaryOutput(dpy(m_display));
        if (primary.activeOutputs > 1)
            return primary.geometry.size();
    }
    const QSize size = serverSize();
    if (size.isValid() || m_detached)
        return size;
    if (QScreen *screen = QGuiApplication::primaryScreen())
        return screen->size();
    return QSize(800, 600);
}

void restoreScreenDetached(const ScreenRecord &record)
{
    XRandrDisplay own;
    own.detachFromGui();
    if (own.available())
        own.restore(record);
}

void XRandrDisplay::detachFromGui()
{
    const bool registered = m_detached;
    m_detached = true;
    if (registered || !m_display)
        return;
    static std::once_flag installed;
    std::call_once(installed, [] { g_formerIOErrorHandler = XSetIOErrorHandler(onIOError); });
    const std::lock_guard lock(g_detachedMutex);
    g_detached.push_back(dpy(m_display));
}
