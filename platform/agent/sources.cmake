target_sources(platform PRIVATE
    ${LAYER_DIR}/agent.h
)
