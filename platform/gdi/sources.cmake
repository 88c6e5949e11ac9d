brainlark_sources(platform
    gdi.h gdi.cpp
    blit.h blit.cpp
)
