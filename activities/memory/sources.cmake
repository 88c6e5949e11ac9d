target_sources(activities PRIVATE
    ${ACTIVITY_DIR}/modmemory.h ${ACTIVITY_DIR}/modmemory.cpp
    ${ACTIVITY_DIR}/frmmemory.h ${ACTIVITY_DIR}/frmmemory.cpp
)

# The card faces and the card back. Each card
# picture is drawn for the square card but stored at its own natural size
# (preserveAspectRatio none), so stretching it onto the card restores it.
qt_add_resources(activities "memory_pictures"
    PREFIX "/forms"
    BASE "${CMAKE_SOURCE_DIR}/resources/forms"
    FILES
        ${CMAKE_SOURCE_DIR}/resources/forms/memory/cherries.svg
        ${CMAKE_SOURCE_DIR}/resources/forms/memory/orange.svg
        ${CMAKE_SOURCE_DIR}/resources/forms/memory/apple.svg
        ${CMAKE_SOURCE_DIR}/resources/forms/memory/lemon.svg
        ${CMAKE_SOURCE_DIR}/resources/forms/memory/pear.svg
        ${CMAKE_SOURCE_DIR}/resources/forms/memory/plum.svg
        ${CMAKE_SOURCE_DIR}/resources/forms/memory/grapes.svg
        ${CMAKE_SOURCE_DIR}/resources/forms/memory/bananas.svg
        ${CMAKE_SOURCE_DIR}/resources/forms/memory/back.svg
)
