brainlark_sources(platform
    soundoutput.h
    pcm.h pcm.cpp
    pcmstream.h pcmstream.cpp
    audioengine.h audioengine.cpp
    pulseconnection.h pulseconnection.cpp
    pulsestream.h pulsestream.cpp
    winmmsound.h winmmsound.cpp
)
pkg_check_modules(SNDFILE REQUIRED IMPORTED_TARGET sndfile)
pkg_check_modules(PULSE REQUIRED IMPORTED_TARGET libpulse)
target_link_libraries(platform PUBLIC PkgConfig::SNDFILE)
target_link_libraries(platform PRIVATE PkgConfig::PULSE)
