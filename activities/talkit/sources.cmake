brainlark_sources(activities
    flatframe.h flatframe.cpp
    frmtalkit.h frmtalkit.cpp
)

# The window's background picture and its icon (made by tools/art/make-talkit.sh).
brainlark_form_pictures(activities "talkit_pictures"
    talkit/background.jpg
    talkit/icon16.png
    talkit/icon32.png
)
