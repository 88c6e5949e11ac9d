target_sources(controls PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/anyshape.h ${CMAKE_CURRENT_LIST_DIR}/anyshape.cpp
    ${CMAKE_CURRENT_LIST_DIR}/anyshape_tooltip.cpp
    ${CMAKE_CURRENT_LIST_DIR}/surfacepaint.h ${CMAKE_CURRENT_LIST_DIR}/surfacepaint.cpp
)
