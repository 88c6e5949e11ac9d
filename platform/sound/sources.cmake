target_sources(platform PRIVATE
    ${LAYER_DIR}/soundoutput.h
)
