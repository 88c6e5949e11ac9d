# How a library is put together from its layers: each layer (a folder of
# platform/ or activities/, a control of controls/) lists its own files in a
# list file beside its code, so a layer is added without touching the rest.

# Includes the list files matching <pattern> (relative to the calling
# CMakeLists.txt's folder), in name order.
function(brainlark_include_layers pattern)
    file(GLOB layer_lists CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${pattern})
    list(SORT layer_lists)
    foreach(layer_list ${layer_lists})
        include(${layer_list})
    endforeach()
endfunction()

# brainlark_sources(<target> <file>...): a layer's files, named relative to
# the folder of the list file that calls it.
function(brainlark_sources target)
    set(files ${ARGN})
    list(TRANSFORM files PREPEND "${CMAKE_CURRENT_LIST_DIR}/")
    target_sources(${target} PRIVATE ${files})
endfunction()

# brainlark_form_pictures(<target> <name> <file>...): pictures of the
# windows, named relative to resources/forms and read from ":/forms/...".
function(brainlark_form_pictures target name)
    set(base "${CMAKE_SOURCE_DIR}/resources/forms")
    set(files ${ARGN})
    list(TRANSFORM files PREPEND "${base}/")
    qt_add_resources(${target} ${name} PREFIX "/forms" BASE "${base}" FILES ${files})
endfunction()
