brainlark_sources(activities
    modmemory.h modmemory.cpp
    frmmemory.h frmmemory.cpp
)

# The card faces and the card back. Each card
# picture is drawn for the square card but stored at its own natural size
# (preserveAspectRatio none), so stretching it onto the card restores it.
brainlark_form_pictures(activities "memory_pictures"
    memory/cherries.svg
    memory/orange.svg
    memory/apple.svg
    memory/lemon.svg
    memory/pear.svg
    memory/plum.svg
    memory/grapes.svg
    memory/bananas.svg
    memory/back.svg
)
