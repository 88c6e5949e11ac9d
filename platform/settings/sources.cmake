target_sources(platform PRIVATE
    ${LAYER_DIR}/settingsstore.h ${LAYER_DIR}/settingsstore.cpp
)
