brainlark_sources(platform
    agent.h
    characterfile.h characterfile.cpp
    characterwindow.h characterwindow.cpp
    character.h character.cpp
    characteragent.h characteragent.cpp
)
