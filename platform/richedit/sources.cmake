brainlark_sources(platform
    richedit.h richedit.cpp
    richtextbox.h richtextbox.cpp
)
