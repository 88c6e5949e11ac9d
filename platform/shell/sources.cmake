brainlark_sources(platform
    shell.h shell.cpp
)
