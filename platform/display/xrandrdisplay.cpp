#include "xrandrdisplay.h"

#include <QGuiApplication>
#include <QScreen>

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <algorithm>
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
} // namespace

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

std::vector<XRandrDisplay::Mode> XRandrDisplay::modes()
{
    std::vector<Mode> result;
    if (!m_display)
        return result;
    Display *display = dpy(m_display);
    int count = 0;
    XRRScreenSize *sizes = XRRSizes(display, DefaultScreen(display), &count);
    for (int i = 0; i < count; ++i) {
        int rateCount = 0;
        short *rates = XRRRates(display, DefaultScreen(display), i, &rateCount);
        result.push_back({sizes[i].width, sizes[i].height, rateCount > 0 ? rates[0] : 60, i});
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
    const QSize size = serverSize();
    if (size.isValid() || m_detached)
        return size;
    if (QScreen *screen = QGuiApplication::primaryScreen())
        return screen->size();
    return QSize(800, 600);
}

void restoreScreenSizeDetached(QSize size)
{
    XRandrDisplay own;
    own.detachFromGui();
    if (own.available())
        setScreenSize(own, size);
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
