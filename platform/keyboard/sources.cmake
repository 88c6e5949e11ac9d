target_sources(platform PRIVATE
    ${LAYER_DIR}/keycodes.h ${LAYER_DIR}/keycodes.cpp
    ${LAYER_DIR}/autorepeat.h ${LAYER_DIR}/autorepeat.cpp
)
pkg_check_modules(KEYBOARD_X11 REQUIRED IMPORTED_TARGET x11)
target_link_libraries(platform PRIVATE PkgConfig::KEYBOARD_X11)
