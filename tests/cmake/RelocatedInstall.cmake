# The installed tree is relocatable: install the build into a scratch prefix, pack it as a
# tarball, unpack it elsewhere, remove the prefix, and play ten headless frames of the game
# from the unpacked copy.
#
#   cmake -DBUILD_DIR=build/debug -DSCRATCH=DIR -P tests/cmake/RelocatedInstall.cmake
file(REMOVE_RECURSE ${SCRATCH})
set(prefix ${SCRATCH}/prefix)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
  OUTPUT_QUIET RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install into ${prefix} failed (${status})")
endif()
foreach(part bin/grillory share/grillory/scenes/game.json share/grillory/fonts/ui.ttf share/grillory/sounds/coins.wav)
  if(NOT EXISTS ${prefix}/${part})
    message(FATAL_ERROR "the installed tree has no ${part}")
  endif()
endforeach()

execute_process(COMMAND ${CMAKE_COMMAND} -E tar czf ${SCRATCH}/grillory.tar.gz bin share
  WORKING_DIRECTORY ${prefix} RESULT_VARIABLE status)
file(REMOVE_RECURSE ${prefix})
file(MAKE_DIRECTORY ${SCRATCH}/elsewhere)
execute_process(COMMAND ${CMAKE_COMMAND} -E tar xzf ${SCRATCH}/grillory.tar.gz
  WORKING_DIRECTORY ${SCRATCH}/elsewhere RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the tarball of the installed tree does not unpack (${status})")
endif()

execute_process(COMMAND ${SCRATCH}/elsewhere/bin/grillory --headless --frames 10 --data-dir ${SCRATCH}/data
  WORKING_DIRECTORY ${SCRATCH} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the unpacked game did not run (${status}):\n${out}${err}")
endif()
file(REMOVE_RECURSE ${SCRATCH})
