brainlark_sources(platform
    units.h units.cpp
    runtimeerror.h runtimeerror.cpp
    termination.h termination.cpp
    paths.h paths.cpp
    fileread.h fileread.cpp
    picture.h picture.cpp
    fonts.h fonts.cpp
    dialogs.h dialogs.cpp
    timer.h timer.cpp
    mouseevents.h mouseevents.cpp
    controls.h controls.cpp
    picturebox.h picturebox.cpp
    form.h form.cpp
    layoutplace.h layoutplace.cpp
    text.h text.cpp
    random.h random.cpp
    clock.h clock.cpp
    clientarea.h clientarea.cpp
    propertybag.h propertybag.cpp
    usercontrol.h usercontrol.cpp
    tooltip.h tooltip.cpp
)
target_link_libraries(platform PUBLIC Qt6::Svg)
