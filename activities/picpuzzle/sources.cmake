target_sources(activities PRIVATE
    ${ACTIVITY_DIR}/frmpicpuzzle.h
    ${ACTIVITY_DIR}/frmpicpuzzle.cpp
    ${ACTIVITY_DIR}/frmpicpuzzle_layout.cpp
    ${ACTIVITY_DIR}/frmpicpuzzle_game.cpp
)

# The puzzle picture and icon.
qt_add_resources(activities "picpuzzle_pictures"
    PREFIX "/forms/picpuzzle"
    BASE "${CMAKE_SOURCE_DIR}/resources/forms/picpuzzle"
    FILES
        ${CMAKE_SOURCE_DIR}/resources/forms/picpuzzle/picture.svg
        ${CMAKE_SOURCE_DIR}/resources/forms/picpuzzle/icon.png
)
