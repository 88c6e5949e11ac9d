brainlark_sources(activities
    frmpiano.h frmpiano.cpp frmpiano_layout.cpp
    graphicalcheckbox.h graphicalcheckbox.cpp
    vscrollbar.h vscrollbar.cpp
)
file(GLOB PIANO_PICTURES CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/resources/forms
     ${CMAKE_SOURCE_DIR}/resources/forms/piano/*)
brainlark_form_pictures(activities "piano_pictures" ${PIANO_PICTURES})
