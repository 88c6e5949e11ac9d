target_sources(platform PRIVATE
    ${LAYER_DIR}/midioutput.h
    ${LAYER_DIR}/synthesizer.h ${LAYER_DIR}/synthesizer.cpp
    ${LAYER_DIR}/fluidsynthoutput.h ${LAYER_DIR}/fluidsynthoutput.cpp
)
pkg_check_modules(FLUIDSYNTH REQUIRED IMPORTED_TARGET fluidsynth)
target_link_libraries(platform PRIVATE PkgConfig::FLUIDSYNTH)
