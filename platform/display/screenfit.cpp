#include "screenfit.h"

#include <algorithm>
#include <cmath>

namespace {
ScreenFit active;
}

ScreenFit chooseScreenFit(QSize screen, bool canSwitch)
{
    ScreenFit fit;
    if (canSwitch || screen.isEmpty())
        return fit;
    fit.centred = true;
    fit.scale = std::min(screen.height() / double(LayoutScreenSize.height()),
                         screen.width() / double(LayoutScreenSize.width()));
    // Qt rounds a scaled size to whole pixels (QSize * qreal); the main
    // window fills exactly that.
    const QSize logical(int(std::lround(screen.width() / fit.scale)), int(std::lround(screen.height() / fit.scale)));
    fit.origin = centredLayoutOrigin(logical);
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
