brainlark_sources(platform
    displaysettings.h displaysettings.cpp
    displayprobe.h displayprobe.cpp
    screenlayout.h screenlayout.cpp
    screenreading.h screenreading.cpp
    screenfit.h screenfit.cpp
    xrandrdisplay.h xrandrdisplay.cpp
    displayguardian.h displayguardian.cpp
    taskbar.h taskbar.cpp
)
pkg_check_modules(XRANDR REQUIRED IMPORTED_TARGET xrandr x11)
target_link_libraries(platform PRIVATE PkgConfig::XRANDR)
