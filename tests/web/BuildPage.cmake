# Builds the web page for the browser tests from the sources and the assets of a native build.
#
#   cmake -DSOURCE=DIR -DBINARY=DIR -DASSETS=DIR -P tests/web/BuildPage.cmake
find_program(EMCMAKE emcmake)
if(NOT EMCMAKE)
  message(FATAL_ERROR "emcmake not found: install Debian's emscripten (make deps does)")
endif()
execute_process(COMMAND ${EMCMAKE} ${CMAKE_COMMAND} -S ${SOURCE} -B ${BINARY} -G Ninja -DCMAKE_BUILD_TYPE=Release
                        -DGRILLORY_WEB_ASSETS=${ASSETS}
  OUTPUT_QUIET RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "configuring the web build in ${BINARY} failed (${status})")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BINARY} -j 4 RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the web build in ${BINARY} failed (${status})")
endif()
