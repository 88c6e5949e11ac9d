target_sources(platform PRIVATE
    ${LAYER_DIR}/units.h ${LAYER_DIR}/units.cpp
    ${LAYER_DIR}/runtimeerror.h ${LAYER_DIR}/runtimeerror.cpp
    ${LAYER_DIR}/paths.h ${LAYER_DIR}/paths.cpp
    ${LAYER_DIR}/fileread.h ${LAYER_DIR}/fileread.cpp
    ${LAYER_DIR}/picture.h ${LAYER_DIR}/picture.cpp
    ${LAYER_DIR}/fonts.h ${LAYER_DIR}/fonts.cpp
    ${LAYER_DIR}/dialogs.h ${LAYER_DIR}/dialogs.cpp
    ${LAYER_DIR}/timer.h ${LAYER_DIR}/timer.cpp
    ${LAYER_DIR}/mouseevents.h ${LAYER_DIR}/mouseevents.cpp
    ${LAYER_DIR}/controls.h ${LAYER_DIR}/controls.cpp
    ${LAYER_DIR}/picturebox.h ${LAYER_DIR}/picturebox.cpp
    ${LAYER_DIR}/form.h ${LAYER_DIR}/form.cpp
    ${LAYER_DIR}/text.h ${LAYER_DIR}/text.cpp
    ${LAYER_DIR}/random.h ${LAYER_DIR}/random.cpp
    ${LAYER_DIR}/clock.h ${LAYER_DIR}/clock.cpp
    ${LAYER_DIR}/clientarea.h ${LAYER_DIR}/clientarea.cpp
    ${LAYER_DIR}/propertybag.h ${LAYER_DIR}/propertybag.cpp
    ${LAYER_DIR}/usercontrol.h ${LAYER_DIR}/usercontrol.cpp
    ${LAYER_DIR}/tooltip.h ${LAYER_DIR}/tooltip.cpp
)
target_link_libraries(platform PUBLIC Qt6::Svg)
