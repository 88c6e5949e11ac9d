# The themed panel and its drawing routines.
brainlark_sources(controls
    modglobalutils.h modglobalutils.cpp
    mynicframe.h mynicframe.cpp
    mynicframe_properties.cpp mynicframe_themes.cpp
    mynicframe_paint.cpp mynicframe_surface.cpp
)
