# The web build (emcmake cmake --preset web): the same layers compiled to WebAssembly, the
# browser's own facilities in place of the desktop libraries (backend/web/), and a page.
#
#   GRILLORY_WEB_HEADERS  where Debian's stb and nlohmann/json headers lie; each library gets
#                         a folder of its own in the build tree, so nothing else of that
#                         folder is seen by the WebAssembly compiler
#   GRILLORY_WEB_ASSETS   the assets a native build made (the art and sound tools run on the
#                         build machine); they are packaged beside the module
#   GRILLORY_WEB_MUSIC    the music at half the rate, which that build made beside them; it
#                         takes the full-rate music's place, a third of the download's size
#
# grillory_web_page() makes build/web/site/: index.html, grillory.js, grillory.wasm, grillory.data.
set(GRILLORY_WEB_HEADERS "/usr/include" CACHE PATH "Where the header-only libraries' folders are")
set(GRILLORY_WEB_ASSETS "${PROJECT_SOURCE_DIR}/build/release/assets" CACHE PATH "The assets a native build made")
set(GRILLORY_ASSET_DIR "${GRILLORY_WEB_ASSETS}")
if(NOT EXISTS "${GRILLORY_WEB_ASSETS}/scenes")
  message(FATAL_ERROR "no built assets in ${GRILLORY_WEB_ASSETS}: build them natively first (make web does)")
endif()
get_filename_component(web_music "${GRILLORY_WEB_ASSETS}/../web-music" ABSOLUTE)
set(GRILLORY_WEB_MUSIC "${web_music}" CACHE PATH "The music at half the rate a native build made")
set(GRILLORY_WEB_MUSIC_NAMES menu_music game_music end_music)
foreach(name ${GRILLORY_WEB_MUSIC_NAMES})
  if(NOT EXISTS "${GRILLORY_WEB_MUSIC}/${name}.wav")
    message(FATAL_ERROR "no ${name}.wav in ${GRILLORY_WEB_MUSIC}: build the assets natively first (make web does)")
  endif()
endforeach()

# The layers link whole (cmake/Layers.cmake); wasm-ld takes the same flags as the desktop linker.
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE "-Wl,--whole-archive" "<LINK_ITEM>" "-Wl,--no-whole-archive")
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)

# One header-only library as an imported target, from its own folder in the build tree.
function(grillory_web_headers target folder)
  if(NOT EXISTS "${GRILLORY_WEB_HEADERS}/${folder}")
    message(FATAL_ERROR "no ${folder}/ headers in ${GRILLORY_WEB_HEADERS} (install the Debian -dev package)")
  endif()
  set(root "${CMAKE_BINARY_DIR}/web-headers/${folder}")
  file(MAKE_DIRECTORY "${root}")
  file(CREATE_LINK "${GRILLORY_WEB_HEADERS}/${folder}" "${root}/${folder}" SYMBOLIC)
  add_library(${target} INTERFACE IMPORTED)
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${root}")
endfunction()
grillory_web_headers(PkgConfig::STB stb)
grillory_web_headers(nlohmann_json::nlohmann_json nlohmann)
# The module runs on the browser's main thread alone: nothing to link for threads.
add_library(Threads::Threads INTERFACE IMPORTED)

set(GRILLORY_TESTS OFF CACHE BOOL "" FORCE)
set(GRILLORY_BENCH OFF CACHE BOOL "" FORCE)

function(grillory_web_page)
  set(site "${CMAKE_BINARY_DIR}/site")
  set(shell "${PROJECT_SOURCE_DIR}/src/app/web/index.html")
  add_executable(grillory src/app/web/WebMain.cpp)
  target_link_libraries(grillory PRIVATE grillory_app grillory_backend_web)
  set_target_properties(grillory PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${site}")
  target_link_options(grillory PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web -sFETCH=1 -sEXPORTED_RUNTIME_METHODS=FS,ccall
    "--preload-file=${GRILLORY_WEB_ASSETS}@/assets")
  foreach(name ${GRILLORY_WEB_MUSIC_NAMES})
    target_link_options(grillory PRIVATE "--exclude-file=${GRILLORY_WEB_ASSETS}/sounds/${name}.wav"
      "--preload-file=${GRILLORY_WEB_MUSIC}/${name}.wav@/assets/sounds/${name}.wav")
  endforeach()
  # A changed asset packs the module's assets again; make web configures again for new files.
  file(GLOB_RECURSE assets "${GRILLORY_WEB_ASSETS}/*" "${GRILLORY_WEB_MUSIC}/*")
  set_property(TARGET grillory APPEND PROPERTY LINK_DEPENDS ${assets})
  # The page loads the module; it is copied beside it.
  add_custom_command(OUTPUT "${site}/index.html"
    COMMAND ${CMAKE_COMMAND} -E copy "${shell}" "${site}/index.html"
    DEPENDS "${shell}")
  add_custom_target(grillory_page ALL DEPENDS "${site}/index.html")
  add_dependencies(grillory grillory_page)
endfunction()
