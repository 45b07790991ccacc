# The UI font, taken from Debian's fonts-quicksand: warm, rounded and legible at small sizes,
# with TrueType (glyf) outlines that stb_truetype reads. Copied to fonts/ui.ttf and fonts/ui-bold.ttf,
# with its licence as fonts/LICENSE-Quicksand.txt.
function(grillory_font source_name asset_name)
  string(MAKE_C_IDENTIFIER "GRILLORY_FONT_${asset_name}" cache_var)
  find_file(${cache_var} ${source_name}
    PATHS /usr/share/fonts
    PATH_SUFFIXES truetype/quicksand truetype opentype
    NO_DEFAULT_PATH)
  if(NOT ${cache_var})
    message(FATAL_ERROR "Font ${source_name} not found under /usr/share/fonts: "
      "install the Debian package fonts-quicksand (tools/install-deps.sh play)")
  endif()
  set(output ${GRILLORY_ASSET_DIR}/fonts/${asset_name})
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E copy ${${cache_var}} ${output}
    DEPENDS ${${cache_var}})
  set(GRILLORY_ASSET_OUTPUTS ${GRILLORY_ASSET_OUTPUTS} ${output} PARENT_SCOPE)
endfunction()

grillory_font(Quicksand-Medium.ttf ui.ttf)
grillory_font(Quicksand-Bold.ttf ui-bold.ttf)

# The font's own licence beside it: Debian's copyright file of fonts-quicksand, which holds
# the SIL Open Font License's text.
find_file(GRILLORY_FONT_LICENSE copyright PATHS /usr/share/doc/fonts-quicksand NO_DEFAULT_PATH)
if(NOT GRILLORY_FONT_LICENSE)
  message(FATAL_ERROR "The font's licence (/usr/share/doc/fonts-quicksand/copyright) is missing: "
    "install the Debian package fonts-quicksand (tools/install-deps.sh play)")
endif()
set(output ${GRILLORY_ASSET_DIR}/fonts/LICENSE-Quicksand.txt)
add_custom_command(OUTPUT ${output}
  COMMAND ${CMAKE_COMMAND} -E copy ${GRILLORY_FONT_LICENSE} ${output}
  DEPENDS ${GRILLORY_FONT_LICENSE})
list(APPEND GRILLORY_ASSET_OUTPUTS ${output})
