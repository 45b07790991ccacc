# The layers of the README's Layout as build targets, and the check that keeps each layer's includes
# inside what it may see.
#
#   grillory_layer(NAME SOURCES...)    a layer whose behaviours register themselves by name
#   grillory_backend(NAME LIBRARIES...) the files of src/platform/backend/NAME/ and the library
#                                      it wraps, PRIVATE: no other target sees its headers
#   grillory_check_includes(TARGET FILES... RULES FILE)  fails the build of TARGET when one of
#                                      FILES includes what the rules (cmake/includes/) refuse

# Behaviour types register themselves from static initialisers (GRILLORY_REGISTER) and are
# created by the names scene files give; nothing calls those objects by symbol, so an ordinary
# link would drop them. A layer is therefore two targets: NAME_archive, where its sources,
# private libraries and options go, and NAME, which everyone links and which links the archive
# whole. This is the one place that knows about whole-archive linking.
function(grillory_layer name)
  add_library(${name}_archive STATIC ${ARGN})
  add_library(${name} INTERFACE)
  target_link_libraries(${name} INTERFACE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${name}_archive>")
endfunction()

function(grillory_backend name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/platform/backend/${name}/*.cpp)
  add_library(grillory_backend_${name} STATIC ${sources})
  target_link_libraries(grillory_backend_${name} PUBLIC grillory_platform PRIVATE ${ARGN})
endfunction()

function(grillory_check_includes target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "RULES" "FILES")
  set(dir ${CMAKE_BINARY_DIR}/includes)
  set(list ${dir}/${target}.files)
  set(stamp ${dir}/${target}.checked)
  list(JOIN arg_FILES "\n" text)
  file(GENERATE OUTPUT ${list} CONTENT "${text}\n")
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DRULES=${arg_RULES} -DFILE_LIST=${list} -DSTAMP=${stamp}
            -P ${PROJECT_SOURCE_DIR}/cmake/CheckIncludes.cmake
    DEPENDS ${arg_FILES} ${list} ${arg_RULES} ${PROJECT_SOURCE_DIR}/cmake/CheckIncludes.cmake
    COMMENT "Checking what ${target} includes"
    VERBATIM)
  add_custom_target(${target}_includes DEPENDS ${stamp})
  add_dependencies(${target} ${target}_includes)
endfunction()
