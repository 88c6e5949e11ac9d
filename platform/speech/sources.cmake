brainlark_sources(platform
    speech.h speech.cpp
)
find_library(ESPEAK_NG_LIBRARY espeak-ng REQUIRED)
target_link_libraries(platform PUBLIC ${ESPEAK_NG_LIBRARY})
