target_sources(platform PRIVATE
    ${LAYER_DIR}/richedit.h ${LAYER_DIR}/richedit.cpp
    ${LAYER_DIR}/richtextbox.h ${LAYER_DIR}/richtextbox.cpp
)
