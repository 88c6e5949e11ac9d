brainlark_sources(activities
    frmpicpuzzle.h
    frmpicpuzzle.cpp
    frmpicpuzzle_layout.cpp
    frmpicpuzzle_game.cpp
)

# The puzzle picture and icon.
brainlark_form_pictures(activities "picpuzzle_pictures"
    picpuzzle/picture.svg
    picpuzzle/icon.png
)
