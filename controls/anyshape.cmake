brainlark_sources(controls
    anyshape.h anyshape.cpp
    anyshape_tooltip.cpp
    surfacepaint.h surfacepaint.cpp
)
