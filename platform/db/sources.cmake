target_sources(platform PRIVATE
    ${LAYER_DIR}/connection.h ${LAYER_DIR}/connection.cpp
    ${LAYER_DIR}/recordset.h ${LAYER_DIR}/recordset.cpp
)
target_link_libraries(platform PUBLIC Qt6::Sql)
