target_sources(activities PRIVATE
    ${ACTIVITY_DIR}/frmpiano.h ${ACTIVITY_DIR}/frmpiano.cpp ${ACTIVITY_DIR}/frmpiano_layout.cpp
    ${ACTIVITY_DIR}/graphicalcheckbox.h ${ACTIVITY_DIR}/graphicalcheckbox.cpp
    ${ACTIVITY_DIR}/vscrollbar.h ${ACTIVITY_DIR}/vscrollbar.cpp
)
file(GLOB PIANO_PICTURES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/forms/piano/*)
qt_add_resources(activities "piano_pictures"
    PREFIX "/forms/piano"
    BASE "${CMAKE_SOURCE_DIR}/resources/forms/piano"
    FILES ${PIANO_PICTURES}
)
