target_sources(platform PRIVATE
    ${LAYER_DIR}/shell.h ${LAYER_DIR}/shell.cpp
)
