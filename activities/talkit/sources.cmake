target_sources(activities PRIVATE
    ${ACTIVITY_DIR}/flatframe.h ${ACTIVITY_DIR}/flatframe.cpp
    ${ACTIVITY_DIR}/frmtalkit.h ${ACTIVITY_DIR}/frmtalkit.cpp
)

# The window's background picture and its icon (made by tools/art/make-talkit.sh).
qt_add_resources(activities "talkit_pictures"
    PREFIX "/forms"
    BASE "${CMAKE_SOURCE_DIR}/resources/forms"
    FILES
        ${CMAKE_SOURCE_DIR}/resources/forms/talkit/background.jpg
        ${CMAKE_SOURCE_DIR}/resources/forms/talkit/icon16.png
        ${CMAKE_SOURCE_DIR}/resources/forms/talkit/icon32.png
)
