# The web build: the same game compiled to WebAssembly with emcmake, drawn with WebGL 2.
# scripts/web builds Bullet, SDL2, SDL2_mixer and SQLite for the browser into one folder and
# passes it as LIMBRUSH_WEB_DEPS; the header-only libraries (spdlog with fmt, GLM, CLI11, stb) are
# reached through links in its include folder. Nothing here changes the desktop build.
set(LIMBRUSH_WEB_DEPS "" CACHE PATH "Where scripts/web installed the libraries built for the browser")
if(NOT IS_DIRECTORY "${LIMBRUSH_WEB_DEPS}/include")
  message(FATAL_ERROR "the web build needs LIMBRUSH_WEB_DEPS (run scripts/web)")
endif()

# No tests in the browser: the web test is scripts/test-web, in a real browser. The benchmarks
# are built only for Node (LIMBRUSH_WEB_NODE, scripts/bench-web), to compare the game's update
# in WebAssembly with the native figure.
option(LIMBRUSH_WEB_NODE "Build the benchmarks for Node instead of the page" OFF)
set(LIMBRUSH_TESTS OFF CACHE BOOL "" FORCE)
set(LIMBRUSH_BENCH ${LIMBRUSH_WEB_NODE} CACHE BOOL "" FORCE)
set(LIMBRUSH_LONG_RUNS OFF CACHE BOOL "" FORCE)

# Find modules of our own for the header-only libraries, and the built libraries first.
list(PREPEND CMAKE_MODULE_PATH ${CMAKE_SOURCE_DIR}/cmake/web)
list(PREPEND CMAKE_FIND_ROOT_PATH ${LIMBRUSH_WEB_DEPS})
set(SDL2_DIR ${LIMBRUSH_WEB_DEPS}/lib/cmake/SDL2)

# pkg-config sees only what was built for the browser: the installed bullet.pc and sdl2.pc, and
# two written here (SDL2_mixer installs none when static; GL comes from the toolchain).
set(web_pkgconfig ${CMAKE_BINARY_DIR}/web-pkgconfig)
file(WRITE ${web_pkgconfig}/SDL2_mixer.pc
  "Name: SDL2_mixer\nDescription: SDL2_mixer built for the browser\nVersion: 2.6.2\n"
  "Libs: -L${LIMBRUSH_WEB_DEPS}/lib -lSDL2_mixer\nCflags: -I${LIMBRUSH_WEB_DEPS}/include/SDL2\n")
file(WRITE ${web_pkgconfig}/epoxy.pc
  "Name: epoxy\nDescription: WebGL 2 through the OpenGL ES 3.0 headers\nVersion: 1.5\n"
  "Libs:\nCflags: -I${CMAKE_SOURCE_DIR}/platform/web/include\n")
set(ENV{PKG_CONFIG_LIBDIR} "${web_pkgconfig}:${LIMBRUSH_WEB_DEPS}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

# <coroutine> and <source_location> stand-ins for the toolchain's older libc++.
add_compile_options(-isystem ${CMAKE_SOURCE_DIR}/platform/web/include -Wno-deprecated-experimental-coroutine)

# The program as a web page: limbrush.js, limbrush.wasm and limbrush.data (the font, its baked
# atlas, the data files) in LIMBRUSH_WEB_OUTPUT, beside the page scripts/web writes there. The
# linker settings are set once app/ has made the program.
set(LIMBRUSH_WEB_OUTPUT ${CMAKE_BINARY_DIR}/web CACHE PATH "Where the page's files go")
set(LIMBRUSH_WEB_FONT ${LIMBRUSH_FONT} CACHE FILEPATH "The game's font")
function(limbrush_web_program)
  set_target_properties(limbrush PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${LIMBRUSH_WEB_OUTPUT})
  # What the browser tests read from the page (?test=1).
  target_sources(limbrush PRIVATE ${CMAKE_SOURCE_DIR}/app/web/TestProbe.cpp)
  target_link_libraries(limbrush PRIVATE limbrush_camera limbrush_game_flow limbrush_ui)
  target_link_options(limbrush PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
    -sENVIRONMENT=web
    -sFORCE_FILESYSTEM=1 -lidbfs.js
    -sEXIT_RUNTIME=0
    "SHELL:--js-library ${CMAKE_SOURCE_DIR}/platform/audio/web/audio-library.js"
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=limbrush_audio_helpers
    -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/platform/store/web/browser-store.js"
    "SHELL:--preload-file ${LIMBRUSH_WEB_FONT}@/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content/data@/data"
    "SHELL:--preload-file ${LIMBRUSH_FONT_ATLAS}@/font-atlas.bin")
  set_property(TARGET limbrush APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/platform/store/web/browser-store.js
               ${CMAKE_SOURCE_DIR}/platform/audio/web/audio-library.js ${LIMBRUSH_FONT_ATLAS})
endfunction()
# The benchmarks as Node programs (run with node --no-experimental-fetch, which the toolchain's
# loader needs under Node 20).
function(limbrush_node_benchmarks)
  get_property(targets DIRECTORY ${CMAKE_SOURCE_DIR}/bench PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    target_link_options(${target} PRIVATE -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
                        -sEXIT_RUNTIME=1 -sNODERAWFS=1)
  endforeach()
endfunction()
if(LIMBRUSH_WEB_NODE)
  cmake_language(DEFER CALL limbrush_node_benchmarks)
else()
  cmake_language(DEFER CALL limbrush_web_program)
endif()
