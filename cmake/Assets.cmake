# Builds build/<preset>/assets from assets/: scenes are copied with their binary forms beside
# them (app/SceneJson.h), art is rasterised, sounds are synthesised, the font is taken from its
# Debian package.
set(GRILLORY_ASSET_DIR "${CMAKE_BINARY_DIR}/assets")
add_executable(grillory_scene_binary ${PROJECT_SOURCE_DIR}/tools/scenebinary/main.cpp ${PROJECT_SOURCE_DIR}/src/app/SceneJson.cpp)
target_link_libraries(grillory_scene_binary PRIVATE grillory_platform_archive)
file(GLOB_RECURSE GRILLORY_SCENE_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/scenes/*.json)
set(GRILLORY_ASSET_OUTPUTS)
foreach(scene ${GRILLORY_SCENE_FILES})
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/assets ${scene})
  add_custom_command(OUTPUT ${GRILLORY_ASSET_DIR}/${rel} ${GRILLORY_ASSET_DIR}/${rel}.cbor
    COMMAND ${CMAKE_COMMAND} -E copy ${scene} ${GRILLORY_ASSET_DIR}/${rel}
    COMMAND grillory_scene_binary ${scene} ${GRILLORY_ASSET_DIR}/${rel}.cbor
    DEPENDS ${scene} grillory_scene_binary)
  list(APPEND GRILLORY_ASSET_OUTPUTS ${GRILLORY_ASSET_DIR}/${rel} ${GRILLORY_ASSET_DIR}/${rel}.cbor)
endforeach()
foreach(part Art Sound Font)
  if(EXISTS ${PROJECT_SOURCE_DIR}/cmake/${part}.cmake)
    include(${PROJECT_SOURCE_DIR}/cmake/${part}.cmake)
  endif()
endforeach()
add_custom_target(grillory_assets ALL DEPENDS ${GRILLORY_ASSET_OUTPUTS})
