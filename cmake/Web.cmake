# The web build (emcmake cmake --preset web): the same layers compiled to WebAssembly, the
# browser's own facilities in place of the desktop libraries (backend/web/), and a page.
#
#   GRILLORY_WEB_HEADERS  where Debian's stb and nlohmann/json headers lie; each library gets
#                         a folder of its own in the build tree, so nothing else of that
#                         folder is seen by the WebAssembly compiler
#   GRILLORY_WEB_ASSETS   the assets a native build made (the art and sound tools run on the
#                         build machine); tools/web-site.js packs them beside the module
#   GRILLORY_WEB_SIMD     compiles with WebAssembly's vector instructions (-msimd128; the SSE2
#                         pixel kernels map onto them through -msse2), and with the bulk memory
#                         and non-trapping conversion instructions that every browser with
#                         vectors has: memcpy and memset become single instructions instead of
#                         calls into the page's script, float-to-int casts lose their guards
#
# grillory_web_page() links the module into build/web/module/, builds the same module with the
# vector instructions in build/web/simd/ (a build of its own, GRILLORY_WEB_SIMD), and makes the
# page's folder, build/web/site/, with tools/web-site.js (target grillory_site): the files for
# any static host. The page loads the vector build where the browser has the instructions.
set(GRILLORY_WEB_HEADERS "/usr/include" CACHE PATH "Where the header-only libraries' folders are")
set(GRILLORY_WEB_ASSETS "${PROJECT_SOURCE_DIR}/build/release/assets" CACHE PATH "The assets a native build made")
set(GRILLORY_ASSET_DIR "${GRILLORY_WEB_ASSETS}")
if(NOT EXISTS "${GRILLORY_WEB_ASSETS}/scenes")
  message(FATAL_ERROR "no built assets in ${GRILLORY_WEB_ASSETS}: build them natively first (make web does)")
endif()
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

option(GRILLORY_WEB_SIMD "Compile with WebAssembly's vector instructions" OFF)
if(GRILLORY_WEB_SIMD)
  add_compile_options(-msimd128 -msse2 -mbulk-memory -mnontrapping-fptoint)
  add_link_options(-msimd128 -mbulk-memory -mnontrapping-fptoint)
endif()

set(GRILLORY_TESTS OFF CACHE BOOL "" FORCE)
set(GRILLORY_BENCH OFF CACHE BOOL "" FORCE)

function(grillory_web_page)
  set(module "${CMAKE_BINARY_DIR}/module")
  set(site "${CMAKE_BINARY_DIR}/site")
  set(page "${PROJECT_SOURCE_DIR}/src/app/web")
  find_program(GRILLORY_NODE NAMES node nodejs REQUIRED)
  add_executable(grillory src/app/web/WebMain.cpp)
  target_link_libraries(grillory PRIVATE grillory_app grillory_backend_web)
  set_target_properties(grillory PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${module}")
  target_link_options(grillory PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web -sFETCH=1
    -sEXPORTED_RUNTIME_METHODS=FS,ccall,addRunDependency,removeRunDependency)
  if(GRILLORY_WEB_SIMD)
    return()
  endif()
  # The vector build: its own build tree, brought up to date whenever this one builds.
  set(simd "${CMAKE_BINARY_DIR}/simd")
  add_custom_target(grillory_simd_module
    COMMAND ${CMAKE_COMMAND} -S "${PROJECT_SOURCE_DIR}" -B "${simd}" -G Ninja "-DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE}"
      "-DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE}" "-DGRILLORY_WEB_ASSETS=${GRILLORY_WEB_ASSETS}" -DGRILLORY_WEB_SIMD=ON
    COMMAND ${CMAKE_COMMAND} --build "${simd}" --target grillory -j 3
    BYPRODUCTS "${simd}/module/grillory.js" "${simd}/module/grillory.wasm"
    COMMENT "Building the module with WebAssembly's vector instructions"
    VERBATIM)
  # A changed asset or page file makes the site again; make web configures again for new files.
  file(GLOB_RECURSE assets "${GRILLORY_WEB_ASSETS}/*")
  file(GLOB page_files "${page}/*.html" "${page}/*.js")
  add_custom_command(OUTPUT "${site}/index.html"
    COMMAND ${GRILLORY_NODE} "${PROJECT_SOURCE_DIR}/tools/web-site.js" --module "${module}"
      --name "simd=${simd}/module" --assets "${GRILLORY_WEB_ASSETS}" --page "${page}" --art "${PROJECT_SOURCE_DIR}/assets/art"
      --out "${site}"
    DEPENDS grillory grillory_simd_module "${simd}/module/grillory.wasm" "${PROJECT_SOURCE_DIR}/tools/web-site.js"
      ${page_files} ${assets}
    COMMENT "Making the web page's folder (pictures, sounds, icons, compressed files)"
    VERBATIM)
  add_custom_target(grillory_site ALL DEPENDS "${site}/index.html")
endfunction()
