# Rasterises every hand-written picture assets/art/<path>.svg into <asset dir>/<path>.png at the
# picture's own width and height, so "items/5" names the PNG built from assets/art/items/5.svg.
# A picture at the top of assets/art/ may compose pictures of the folders below it (the
# eating scene's burger is the game's own stack layers), so it is redrawn when any of them changes.
# Each picture is then stored with every row unfiltered (optipng, lossless: the same pixels), which
# decodes in half the time of the rasteriser's own filters and is smaller too.
find_program(GRILLORY_RSVG_CONVERT rsvg-convert REQUIRED)
find_program(GRILLORY_OPTIPNG optipng REQUIRED)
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
    COMMAND ${GRILLORY_OPTIPNG} -quiet -o1 -f0 -nx ${png}
    DEPENDS ${svgInputs}
    COMMENT "Rasterising art/${rel}"
    VERBATIM)
  list(APPEND GRILLORY_ASSET_OUTPUTS ${png})
endforeach()
