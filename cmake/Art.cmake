# Rasterises every hand-written picture assets/art/<path>.svg into <asset dir>/<path>.png at the
# picture's own width and height, so "items/5" names the PNG built from assets/art/items/5.svg.
# A picture at the top of assets/art/ may compose pictures of the folders below it (the
# eating scene's burger is the game's own stack layers), so it is redrawn when any of them changes.
find_program(GRILLORY_RSVG_CONVERT rsvg-convert REQUIRED)
file(GLOB_RECURSE GRILLORY_ART_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/art/*.svg)
foreach(svg ${GRILLORY_ART_FILES})
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/assets/art ${svg})
  string(REGEX REPLACE "\\.svg$" ".png" relPng ${rel})
  set(png ${GRILLORY_ASSET_DIR}/${relPng})
  get_filename_component(pngDir ${png} DIRECTORY)
  set(svgInputs ${svg})
  if(NOT rel MATCHES "/")
    set(svgInputs ${GRILLORY_ART_FILES})
  endif()
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${pngDir}
    COMMAND ${GRILLORY_RSVG_CONVERT} --format=png --output=${png} ${svg}
    DEPENDS ${svgInputs}
    COMMENT "Rasterising art/${rel}"
    VERBATIM)
  list(APPEND GRILLORY_ASSET_OUTPUTS ${png})
endforeach()
