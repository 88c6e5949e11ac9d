target_sources(platform PRIVATE
    ${LAYER_DIR}/soundoutput.h
    ${LAYER_DIR}/pcm.h ${LAYER_DIR}/pcm.cpp
    ${LAYER_DIR}/pcmstream.h ${LAYER_DIR}/pcmstream.cpp
    ${LAYER_DIR}/audioengine.h ${LAYER_DIR}/audioengine.cpp
    ${LAYER_DIR}/winmmsound.h ${LAYER_DIR}/winmmsound.cpp
)
pkg_check_modules(SNDFILE REQUIRED IMPORTED_TARGET sndfile)
target_link_libraries(platform PUBLIC Qt6::Multimedia PkgConfig::SNDFILE)
