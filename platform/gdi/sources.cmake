target_sources(platform PRIVATE
    ${LAYER_DIR}/gdi.h ${LAYER_DIR}/gdi.cpp
)
