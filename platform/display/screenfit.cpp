#include "screenfit.h"

#include <algorithm>
#include <cmath>

namespace {
ScreenFit active;
}

ScreenFit chooseScreenFit(QRect monitor, bool canSwitch)
{
    ScreenFit fit;
    if (monitor.isEmpty())
        return fit;
    // The switch changes the monitor's mode and keeps its place.
    fit.origin = monitor.topLeft();
    fit.monitor = QRect(monitor.topLeft(), LayoutScreenSize);
    if (canSwitch)
        return fit;
    fit.centred = true;
    fit.scale = std::min(monitor.height() / double(LayoutScreenSize.height()),
                         monitor.width() / double(LayoutScreenSize.width()));
    // Qt maps each screen from its own top-left corner, which stays where it
    // is, and rounds the scaled size to whole pixels (QSize * qreal); the
    // main window fills exactly that.
    const QSize logical(int(std::lround(monitor.width() / fit.scale)),
                        int(std::lround(monitor.height() / fit.scale)));
    fit.monitor = QRect(monitor.topLeft(), logical);
    fit.origin = monitor.topLeft() + centredLayoutOrigin(logical);
    return fit;
}

QPoint centredLayoutOrigin(QSize area)
{
    return {std::max(0, (area.width() - LayoutScreenSize.width()) / 2),
            std::max(0, (area.height() - LayoutScreenSize.height()) / 2)};
}

void setActiveScreenFit(const ScreenFit &fit)
{
    active = fit;
}

const ScreenFit &activeScreenFit()
{
    return active;
}
