brainlark_sources(platform
    keycodes.h keycodes.cpp
    autorepeat.h autorepeat.cpp
)
pkg_check_modules(KEYBOARD_X11 REQUIRED IMPORTED_TARGET x11)
target_link_libraries(platform PRIVATE PkgConfig::KEYBOARD_X11)
