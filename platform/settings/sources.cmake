brainlark_sources(platform
    settingsstore.h settingsstore.cpp
)
