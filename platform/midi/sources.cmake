brainlark_sources(platform
    midioutput.h
    synthesizer.h synthesizer.cpp
    fluidsynthoutput.h fluidsynthoutput.cpp
)
pkg_check_modules(FLUIDSYNTH REQUIRED IMPORTED_TARGET fluidsynth)
target_link_libraries(platform PRIVATE PkgConfig::FLUIDSYNTH)
