/*
 * Opens an X connection of its own, reads the screen through readScreenLayout() and changes CRTCs
 * and the screen's size through XRandR. ChangeDisplaySettingsA() checks a requested size, plans
 * the switch, records the screen as it was on the first change, and hands the plan to apply().
 * Asking for the size from before that first change goes to putBack() instead. apply() sets each
 * differing CRTC under a server grab, growing the screen first and shrinking it last, while an
 * ErrorTrap counts refused requests. Error handlers are installed once per process and chain to
 * the ones they replaced; the lists of detached and trapped connections are shared by every
 * instance under mutexes.
 */
#include "xrandrdisplay.h"

#include "screenreading.h"

#include <QGuiApplication>
#include <QScreen>

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <span>
#include <unistd.h>

namespace {
// m_display is kept as void*; this casts it back for Xlib.
Display *dpy(void *p)
{
    return static_cast<Display *>(p);
}

// Xlib's I/O error handler is one for the process and ends it with exit()
// (Qt's xcb plugin sets one that reports the error first, then does the
// same); this one ends it at once for the detached connections and leaves
// the others to the handler it replaced.
std::mutex g_detachedMutex;
// Connections registered by detachFromGui() and removed again by the destructor, looked up by
// pointer on every I/O error.
std::vector<Display *> g_detached;
XIOErrorHandler g_formerIOErrorHandler = nullptr;

// _exit skips atexit handlers and static destructors; a connection that is not detached goes to
// the former handler, or returns 0 where there was none.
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
// Error count for each connection that has a live ErrorTrap; a connection that is not in the map
// goes to the former handler.
std::map<Display *, int> g_errors;
XErrorHandler g_formerErrorHandler = nullptr;

int onError(Display *display, XErrorEvent *event)
{
    {
        const std::lock_guard lock(g_trapMutex);
        if (const auto it = g_errors.find(display); it != g_errors.end()) {
            ++it->second;
            // Returning 0 lets Xlib carry on after the error instead of ending the process.
            return 0;
        }
    }
    return g_formerErrorHandler ? g_formerErrorHandler(display, event) : 0;
}

// Counts X errors on one connection from construction to destruction. onError is installed once
// for the whole process, and each trap starts its connection's count at zero.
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
        // Syncing before erasing means errors from requests already sent are still counted, not
        // handed to the former handler.
        XSync(m_display, False);
        const std::lock_guard lock(g_trapMutex);
        g_errors.erase(m_display);
    }
    ErrorTrap(const ErrorTrap &) = delete;
    ErrorTrap &operator=(const ErrorTrap &) = delete;
    int errors()
    {
        // XSync makes the server answer every request sent so far, so their errors are counted
        // before the count is read.
        XSync(m_display, False);
        const std::lock_guard lock(g_trapMutex);
        return g_errors[m_display];
    }

private:
    Display *m_display;
};

// Other clients never see the screen half changed.
class ServerGrab
{
public:
    explicit ServerGrab(Display *display)
        : m_display(display)
    {
        XGrabServer(display);
    }
    // The sync sends the ungrab at once. In apply() the grab is declared after the trap, so it is
    // released first and any error from the ungrab is still counted.
    ~ServerGrab()
    {
        XUngrabServer(m_display);
        XSync(m_display, False);
    }
    ServerGrab(const ServerGrab &) = delete;
    ServerGrab &operator=(const ServerGrab &) = delete;

private:
    Display *m_display;
};

// The four-iterator std::equal is false for output lists of different lengths as well as different
// order; the rect's size is not compared, only its top-left.
bool sameCrtc(const ScreenLayout::Crtc &now, const CrtcRecord &record)
{
    return now.mode == record.mode && now.rect.topLeft() == QPoint(record.x, record.y)
           && now.rotation == record.rotation
           && std::equal(now.outputs.begin(), now.outputs.end(), record.outputs, record.outputs + record.outputCount);
}

} // namespace

XRandrDisplay::XRandrDisplay(const QString &displayName)
{
    const QByteArray name = displayName.toLocal8Bit();
    // An empty name passes nullptr, which makes Xlib use $DISPLAY.
    Display *display = XOpenDisplay(name.isEmpty() ? nullptr : name.constData());
    if (!display)
        return;
    int eventBase = 0, errorBase = 0;
    if (!XRRQueryExtension(display, &eventBase, &errorBase)) {
        // Without XRandR the connection is closed and m_display stays null, so available() is
        // false and every call fails.
        XCloseDisplay(display);
        return;
    }
    // The connection's screen size and millimetres follow the server's
    // through these notes (see readScreenLayout()).
    XRRSelectInput(display, DefaultRootWindow(display), RRScreenChangeNotifyMask);
    m_display = display;
}

XRandrDisplay::~XRandrDisplay()
{
    if (!m_display)
        return;
    if (m_detached) {
        const std::lock_guard lock(g_detachedMutex);
        // Unregistering before closing keeps a later connection that Xlib allocates at the same
        // address from being taken as detached.
        g_detached.erase(std::find(g_detached.begin(), g_detached.end(), dpy(m_display)));
    }
    XCloseDisplay(dpy(m_display));
}

ScreenLayout XRandrDisplay::layout()
{
    return m_display ? readScreenLayout(dpy(m_display)) : ScreenLayout{};
}

bool XRandrDisplay::EnumDisplaySettingsA(int modeIndex, DEVMODE &mode)
{
    const ScreenLayout now = layout();
    const ScreenLayout::Output *primary = now.primaryOutput();
    // Indexes run over the primary output's distinct sizes; with no primary output the list is
    // empty and every index gives false.
    const std::vector<ScreenLayout::Mode> all = primary ? now.distinctSizes(*primary) : std::vector<ScreenLayout::Mode>{};
    if (modeIndex < 0 || modeIndex >= int(all.size()))
        return false;
    const ScreenLayout::Mode &m = all[size_t(modeIndex)];
    setDeviceName(mode.dmDeviceName, QByteArrayLiteral("X11 screen"));
    mode.dmSize = sizeof(DEVMODE);
    mode.dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT | DM_DISPLAYFREQUENCY;
    const int depth = DefaultDepth(dpy(m_display), DefaultScreen(dpy(m_display)));
    // A 24-bit visual is reported as 32 bits per pixel; any other depth, such as 16, is reported
    // as it is.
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
    const ScreenLayout now = layout();
    const QSize current = now.primaryMonitor().size();
    // A field left out of dmFields keeps the primary monitor's current value.
    const int width = (mode.dmFields & DM_PELSWIDTH) ? int(mode.dmPelsWidth) : current.width();
    const int height = (mode.dmFields & DM_PELSHEIGHT) ? int(mode.dmPelsHeight) : current.height();
    if (mode.dmFields & DM_BITSPERPEL) {
        const int depth = DefaultDepth(display, DefaultScreen(display));
        const uint32_t bpp = depth == 24 ? 32 : uint32_t(depth);
        // With a 24-bit visual both 32 and 24 are accepted; any other depth accepts only itself.
        if (mode.dmBitsPerPel != bpp && !(depth == 24 && mode.dmBitsPerPel == 24))
            return DISP_CHANGE_BADMODE;
    }
    const QSize size(width, height);
    // Checked before anything else, so going back works even where the primary output is gone or
    // the size matches. Example: the first change goes from 1920x1080 to 800x600; asking for
    // 1920x1080 later puts the record back instead of planning anew.
    if (m_before && size == m_primarySizeBefore)
        return putBack(now);
    if (!now.primaryOutput())
        return DISP_CHANGE_FAILED;
    if (current == size)
        return DISP_CHANGE_SUCCESSFUL;
    const std::optional<ScreenSwitch> plan = planSwitch(now, size);
    if (!plan)
        return DISP_CHANGE_BADMODE;
    if (now.xwayland)
        return DISP_CHANGE_FAILED;
    // Only the first change is recorded and reported, and only after the plan is accepted, so
    // failed requests leave no record behind.
    if (!m_before) {
        m_before = plan->before;
        m_primarySizeBefore = current;
        if (m_ownChange)
            m_ownChange(m_before);
    }
    if (apply(now, plan->after))
        return DISP_CHANGE_SUCCESSFUL;
    // Half a change is worse than none.
    putBack(layout());
    return DISP_CHANGE_FAILED;
}

int32_t XRandrDisplay::putBack(const ScreenLayout &now)
{
    // Needs m_before to hold a value. On failure the record stays and the listener is not told, so
    // a later request can try again.
    if (!m_before->valid() || !apply(now, *m_before))
        return DISP_CHANGE_FAILED;
    m_before.reset();
    if (m_ownChange)
        m_ownChange(std::nullopt);
    return DISP_CHANGE_SUCCESSFUL;
}

bool XRandrDisplay::restore(const ScreenRecord &record)
{
    if (!m_display || !record.valid())
        return false;
    return apply(layout(), record);
}

bool XRandrDisplay::apply(const ScreenLayout &now, const ScreenRecord &target)
{
    std::vector<const CrtcRecord *> changes;
    // Any CRTC of the target missing from the current layout fails before a single request is
    // sent.
    for (const CrtcRecord &crtc : std::span(target.crtcs, size_t(target.crtcCount))) {
        const ScreenLayout::Crtc *current = now.crtc(crtc.crtc);
        if (!current)
            return false;
        if (!sameCrtc(*current, crtc))
            changes.push_back(&crtc);
    }
    const QSize targetSize(target.width, target.height);
    const QSize targetMm(target.mmWidth, target.mmHeight);
    // An empty millimetre size in the target accepts whatever the server has.
    if (changes.empty() && now.size == targetSize && (now.mm == targetMm || targetMm.isEmpty()))
        return true;

    Display *display = dpy(m_display);
    const Window root = DefaultRootWindow(display);
    ErrorTrap trap(display);
    const ServerGrab grab(display);
    QSize size = now.size;
    QSize mm = now.mm;
    const auto setScreen = [&](QSize to, QSize toMm) {
        size = to;
        mm = toMm;
        XRRSetScreenSize(display, root, size.width(), size.height(), mm.width(), mm.height());
    };
    // expandedTo takes the larger of each side. Example: now 1920x1080, target 2560x1024 gives
    // 2560x1080, so every CRTC fits both before and after it moves.
    const QSize room = size.expandedTo(targetSize);
    if (!changes.empty() && room != size)
        setScreen(room, QSize(keepDensity(room.width(), size.width(), mm.width()),
                              keepDensity(room.height(), size.height(), mm.height())));
    // The request names the configuration it was made against.
    XRRScreenResources stamp{};
    stamp.configTimestamp = now.configTimestamp;
    for (const CrtcRecord *crtc : changes) {
        std::vector<RROutput> outputs(crtc->outputs, crtc->outputs + crtc->outputCount);
        // A refusal returns at once; the grab and trap destructors still run, and CRTCs already
        // set stay as they are for the caller to undo.
        if (XRRSetCrtcConfig(display, &stamp, crtc->crtc, CurrentTime, crtc->x, crtc->y, crtc->mode,
                             Rotation(crtc->rotation), outputs.data(), int(outputs.size()))
            != RRSetConfigSuccess)
            return false;
    }
    // size and mm are the values after any growing, so keepDensity works from the screen as it now
    // is.
    const QSize mmWanted = targetMm.isEmpty() ? QSize(keepDensity(target.width, size.width(), mm.width()),
                                                      keepDensity(target.height, size.height(), mm.height()))
                                              : targetMm;
    // Shrinking comes last, once no enabled CRTC still needs the larger area.
    if (size != targetSize || mm != mmWanted)
        setScreen(targetSize, mmWanted);
    // Any X error during the change, not only a refused CRTC request, makes the result false.
    return trap.errors() == 0;
}

QSize XRandrDisplay::serverSize()
{
    return m_display ? layout().size : QSize();
}

QSize XRandrDisplay::screenSize()
{
    if (m_display) {
        const ScreenLayout now = layout();
        return now.primaryOutput() ? now.primaryMonitor().size() : now.size;
    }
    // A detached connection never touches Qt's screens and gives an invalid size; otherwise
    // 800x600 stands in where Qt has no primary screen.
    if (QScreen *screen = m_detached ? nullptr : QGuiApplication::primaryScreen())
        return screen->size();
    return m_detached ? QSize() : QSize(800, 600);
}

void restoreScreenDetached(const ScreenRecord &record)
{
    // The connection is detached before it is used and closed when own goes out of scope.
    XRandrDisplay own;
    own.detachFromGui();
    if (own.available())
        own.restore(record);
}

void XRandrDisplay::detachFromGui()
{
    const bool registered = m_detached;
    m_detached = true;
    // Calling it again does nothing. Without a display only the flag is set, which still keeps
    // screenSize() away from Qt.
    if (registered || !m_display)
        return;
    static std::once_flag installed;
    // The handler current at the first call is the one chained to, for every connection that
    // follows.
    std::call_once(installed, [] { g_formerIOErrorHandler = XSetIOErrorHandler(onIOError); });
    const std::lock_guard lock(g_detachedMutex);
    g_detached.push_back(dpy(m_display));
}
