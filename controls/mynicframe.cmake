# The themed panel and its drawing routines.
target_sources(controls PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/modglobalutils.h ${CMAKE_CURRENT_LIST_DIR}/modglobalutils.cpp
    ${CMAKE_CURRENT_LIST_DIR}/mynicframe.h ${CMAKE_CURRENT_LIST_DIR}/mynicframe.cpp
    ${CMAKE_CURRENT_LIST_DIR}/mynicframe_properties.cpp ${CMAKE_CURRENT_LIST_DIR}/mynicframe_themes.cpp
    ${CMAKE_CURRENT_LIST_DIR}/mynicframe_paint.cpp ${CMAKE_CURRENT_LIST_DIR}/mynicframe_surface.cpp
)
