target_sources(platform PRIVATE
    ${LAYER_DIR}/agent.h
    ${LAYER_DIR}/characterfile.h ${LAYER_DIR}/characterfile.cpp
    ${LAYER_DIR}/characterwindow.h ${LAYER_DIR}/characterwindow.cpp
    ${LAYER_DIR}/character.h ${LAYER_DIR}/character.cpp
    ${LAYER_DIR}/characteragent.h ${LAYER_DIR}/characteragent.cpp
)
