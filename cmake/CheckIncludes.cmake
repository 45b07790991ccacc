# Checks the #include lines of a layer's files against its rules; run by the build before the
# layer compiles (grillory_check_includes in Layers.cmake), and by its test on sample files.
#
#   cmake -DRULES=cmake/includes/game.cmake (-DFILE_LIST=LIST | -DFILES=a.cpp;b.h) [-DSTAMP=FILE]
#         -P cmake/CheckIncludes.cmake
#
# A rules file sets LAYER (its name in messages), QUOTED_ALLOWED and QUOTED_FORBIDDEN (regexes
# over "..." include names), HEADER_ANGLE and SOURCE_ANGLE (regexes over <...> include names in
# headers and in .cpp files; STANDARD is the standard library's) and WHY (the rule in a sentence).
include(${CMAKE_CURRENT_LIST_DIR}/includes/standard.cmake)
include(${RULES})
if(FILE_LIST)
  file(STRINGS ${FILE_LIST} FILES)
endif()

set(problems "")
foreach(file IN LISTS FILES)
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include")
  get_filename_component(extension ${file} LAST_EXT)
  foreach(line IN LISTS lines)
    if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\"")
      set(name ${CMAKE_MATCH_1})
      if(NOT name MATCHES "${QUOTED_ALLOWED}" OR (QUOTED_FORBIDDEN AND name MATCHES "${QUOTED_FORBIDDEN}"))
        string(APPEND problems "${file}: ${LAYER} code includes \"${name}\"\n")
      endif()
    elseif(line MATCHES "^[ \t]*#[ \t]*include[ \t]*<([^>]*)>")
      set(name ${CMAKE_MATCH_1})
      set(allowed ${SOURCE_ANGLE})
      if(extension STREQUAL ".h")
        set(allowed ${HEADER_ANGLE})
      endif()
      if(NOT name MATCHES "${allowed}")
        string(APPEND problems "${file}: ${LAYER} code includes <${name}>\n")
      endif()
    endif()
  endforeach()
endforeach()

if(problems)
  message(FATAL_ERROR "${problems}${WHY}")
endif()
if(STAMP)
  file(TOUCH ${STAMP})
endif()
