target_sources(platform PRIVATE
    ${LAYER_DIR}/displaysettings.h ${LAYER_DIR}/displaysettings.cpp
    ${LAYER_DIR}/xrandrdisplay.h ${LAYER_DIR}/xrandrdisplay.cpp
    ${LAYER_DIR}/taskbar.h ${LAYER_DIR}/taskbar.cpp
)
pkg_check_modules(XRANDR REQUIRED IMPORTED_TARGET xrandr x11)
target_link_libraries(platform PRIVATE PkgConfig::XRANDR)
