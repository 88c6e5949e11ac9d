target_sources(platform PRIVATE
    ${LAYER_DIR}/gdi.h ${LAYER_DIR}/gdi.cpp
    ${LAYER_DIR}/blit.h ${LAYER_DIR}/blit.cpp
)
