brainlark_sources(platform
    soundoutput.h
    pcm.h pcm.cpp
    pcmstream.h pcmstream.cpp
    audioengine.h audioengine.cpp
    winmmsound.h winmmsound.cpp
)
pkg_check_modules(SNDFILE REQUIRED IMPORTED_TARGET sndfile)
target_link_libraries(platform PUBLIC Qt6::Multimedia PkgConfig::SNDFILE)
