# The browser build, configured with `emcmake cmake`. It compiles the game's own sources unchanged
# against static WebAssembly libraries built from Debian's source packages by tools/build-web-libs.sh,
# and preloads the data tree that a native build made (its sounds come from our own generator, which
# runs natively, encoded as Ogg Vorbis there). The output is build/web: the page, and sumfall.js,
# sumfall.wasm and sumfall.data under names that carry a hash of their contents.

# Clang 14's coroutine splitting crashes on some of the game's routines at -O2 and -O3, and -Os
# makes the smaller download anyway.
if(CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo)$")
  message(FATAL_ERROR "Build the browser build as MinSizeRel (or Debug): clang 14 crashes on the game's "
    "coroutines at the optimisation level of ${CMAKE_BUILD_TYPE}")
endif()

set(SUMFALL_WEB_LIBS "" CACHE PATH "The prefix tools/build-web-libs.sh installed the libraries into")
set(SUMFALL_WEB_ASSETS "" CACHE PATH "The data tree of a native build (its assets folder)")
set(SUMFALL_WEB_SOUNDS "" CACHE PATH "The same build's sounds for the browser (its web-sounds folder)")
set(SUMFALL_WEB_ICONS "" CACHE PATH "The same build's icons for the web app (its web-icons folder)")
set(SUMFALL_WEB_OUTPUT "${CMAKE_BINARY_DIR}/site" CACHE PATH "Where the page and the game go")
if(NOT EXISTS "${SUMFALL_WEB_LIBS}/lib/libSDL2.a")
  message(FATAL_ERROR "SUMFALL_WEB_LIBS must name the prefix of tools/build-web-libs.sh "
    "(no lib/libSDL2.a under \"${SUMFALL_WEB_LIBS}\")")
endif()
if(NOT EXISTS "${SUMFALL_WEB_ASSETS}/art")
  message(FATAL_ERROR "SUMFALL_WEB_ASSETS must name a native build's assets folder "
    "(no art/ under \"${SUMFALL_WEB_ASSETS}\")")
endif()
if(NOT EXISTS "${SUMFALL_WEB_ICONS}/icon-512.png")
  message(FATAL_ERROR "SUMFALL_WEB_ICONS must name a native build's web-icons folder "
    "(no icon-512.png under \"${SUMFALL_WEB_ICONS}\")")
endif()
if(NOT EXISTS "${SUMFALL_WEB_SOUNDS}/music.ogg")
  message(FATAL_ERROR "SUMFALL_WEB_SOUNDS must name a native build's web-sounds folder "
    "(no music.ogg under \"${SUMFALL_WEB_SOUNDS}\")")
endif()

# Debian's emscripten compiles with clang 14 against an older libc++ that keeps coroutines under
# std::experimental; clang accepts them there and says so on every routine.
target_compile_options(sumfall_warnings INTERFACE -Wno-deprecated-experimental-coroutine)

# Each library by its full path: a bare -lSDL2_mixer would make emscripten fetch its own port.
function(sumfall_web_library target file)
  add_library(${target} STATIC IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES
    IMPORTED_LOCATION "${SUMFALL_WEB_LIBS}/lib/${file}"
    INTERFACE_INCLUDE_DIRECTORIES "${SUMFALL_WEB_LIBS}/include;${ARGN}")
endfunction()
sumfall_web_library(SDL2::SDL2 libSDL2.a "${SUMFALL_WEB_LIBS}/include/SDL2")
sumfall_web_library(sumfall_web_freetype libfreetype.a)
sumfall_web_library(SDL2_ttf::SDL2_ttf libSDL2_ttf.a)
sumfall_web_library(SDL2_image::SDL2_image libSDL2_image.a)
sumfall_web_library(SDL2_mixer::SDL2_mixer libSDL2_mixer.a)
sumfall_web_library(sumfall_web_ogg libogg.a)
sumfall_web_library(sumfall_web_vorbis libvorbis.a)
sumfall_web_library(sumfall_web_vorbisfile libvorbisfile.a)
sumfall_web_library(box2d::box2d libbox2d.a)
sumfall_web_library(SQLite::SQLite3 libsqlite3.a)
set_property(TARGET SDL2_ttf::SDL2_ttf PROPERTY INTERFACE_LINK_LIBRARIES sumfall_web_freetype SDL2::SDL2)
set_property(TARGET SDL2_image::SDL2_image PROPERTY INTERFACE_LINK_LIBRARIES SDL2::SDL2)
set_property(TARGET SDL2_mixer::SDL2_mixer PROPERTY INTERFACE_LINK_LIBRARIES sumfall_web_vorbisfile SDL2::SDL2)
set_property(TARGET sumfall_web_vorbisfile PROPERTY INTERFACE_LINK_LIBRARIES sumfall_web_vorbis)
set_property(TARGET sumfall_web_vorbis PROPERTY INTERFACE_LINK_LIBRARIES sumfall_web_ogg)

set(SUMFALL_ASSETS_BUILD_DIR /assets)
set(SUMFALL_ASSETS_INSTALL_DIR /assets)
add_subdirectory(src)

cmake_path(GET CMAKE_CURRENT_LIST_DIR PARENT_PATH sumfall_web_root)
set(sumfall_page ${sumfall_web_root}/web)
# Linked beside the build, then put into the site under their hashed names (cmake/WebFileNames.cmake).
set(sumfall_linked ${CMAKE_BINARY_DIR}/linked)
set_target_properties(sumfall PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${sumfall_linked})
target_link_options(sumfall PRIVATE
  -lidbfs.js
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  # SDL's audio resumes the browser's audio context on the first touch with a library function that
  # emscripten leaves out unless asked; the names begin with a dollar sign, so they sit in a file.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${sumfall_page}/library_functions.json
  "-sEXPORTED_FUNCTIONS=['_main','_sumfall_write_report']"
  "-sEXPORTED_RUNTIME_METHODS=['ccall','FS']"
  --pre-js ${sumfall_page}/pre.js
  "SHELL:--pre-js ${sumfall_page}/saves.js"
  "SHELL:--pre-js ${sumfall_page}/drawing.js"
  --js-library ${sumfall_page}/library_pixel_ratio.js
  # The reminders' picture and sound are for desktop notifications only; the sounds come as Ogg.
  # (SHELL: keeps each repeated option with its value: CMake would fold the repeats into one.)
  "SHELL:--preload-file ${SUMFALL_WEB_ASSETS}@/assets"
  "SHELL:--exclude-file ${SUMFALL_WEB_ASSETS}/notifications"
  "SHELL:--exclude-file ${SUMFALL_WEB_ASSETS}/sounds"
  "SHELL:--preload-file ${SUMFALL_WEB_SOUNDS}@/assets/sounds")
# The data file is made by the link, so a changed script or asset links again.
file(GLOB_RECURSE sumfall_web_data CONFIGURE_DEPENDS ${SUMFALL_WEB_ASSETS}/* ${SUMFALL_WEB_SOUNDS}/*)
set_property(TARGET sumfall APPEND PROPERTY LINK_DEPENDS ${sumfall_page}/pre.js ${sumfall_page}/saves.js ${sumfall_page}/drawing.js
  ${sumfall_page}/library_functions.json ${sumfall_page}/library_pixel_ratio.js ${sumfall_web_data})

# The page beside the game: index.html names the game's files and its own (the script that makes it
# an app, the manifest, the icons), the service worker is copied, as is the rest.
set(sumfall_names_script ${CMAKE_CURRENT_LIST_DIR}/WebFileNames.cmake)
set(sumfall_shell ${sumfall_page}/app_shell.js)
foreach(icon IN ITEMS icon-192 icon-512 icon-maskable-512 apple-touch-icon)
  list(APPEND sumfall_shell ${SUMFALL_WEB_ICONS}/${icon}.png)
endforeach()
list(JOIN sumfall_shell "|" sumfall_shell_joined)
add_custom_command(OUTPUT ${SUMFALL_WEB_OUTPUT}/index.html
  COMMAND ${CMAKE_COMMAND} -DLINKED=${sumfall_linked} -DPAGE=${sumfall_page}/index.html -DSITE=${SUMFALL_WEB_OUTPUT}
    -DSHELL=${sumfall_shell_joined} -DMANIFEST=${sumfall_page}/manifest.webmanifest -P ${sumfall_names_script}
  DEPENDS sumfall ${sumfall_page}/index.html ${sumfall_names_script} ${sumfall_shell}
    ${sumfall_page}/manifest.webmanifest
  COMMENT "Naming the game's files by their contents"
  VERBATIM)
add_custom_command(OUTPUT ${SUMFALL_WEB_OUTPUT}/sw.js
  COMMAND ${CMAKE_COMMAND} -E copy ${sumfall_page}/sw.js ${SUMFALL_WEB_OUTPUT}/sw.js
  DEPENDS ${sumfall_page}/sw.js
  COMMENT "Copying the page's service worker"
  VERBATIM)
set(sumfall_page_outputs ${SUMFALL_WEB_OUTPUT}/index.html ${SUMFALL_WEB_OUTPUT}/sw.js)
file(GLOB sumfall_page_files CONFIGURE_DEPENDS ${sumfall_page}/*.html ${sumfall_page}/*.css ${sumfall_page}/page.js)
list(REMOVE_ITEM sumfall_page_files ${sumfall_page}/index.html)
foreach(page_file IN LISTS sumfall_page_files)
  cmake_path(GET page_file FILENAME name)
  add_custom_command(OUTPUT ${SUMFALL_WEB_OUTPUT}/${name}
    COMMAND ${CMAKE_COMMAND} -E copy ${page_file} ${SUMFALL_WEB_OUTPUT}/${name}
    DEPENDS ${page_file}
    COMMENT "Copying the page's ${name}"
    VERBATIM)
  list(APPEND sumfall_page_outputs ${SUMFALL_WEB_OUTPUT}/${name})
endforeach()
add_custom_target(sumfall_page ALL DEPENDS ${sumfall_page_outputs})

# The bare SDL2 page the browser benchmark measures the game against, in a folder of its own beside
# the site (build/web-bench), so that nothing of the benchmark is served with the game.
enable_language(C)
set(sumfall_bare_output "${SUMFALL_WEB_OUTPUT}-bench")
add_executable(bare_page ${sumfall_web_root}/bench/web/bare_page.c)
target_link_libraries(bare_page PRIVATE SDL2::SDL2)
set_target_properties(bare_page PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${sumfall_bare_output})
add_custom_command(OUTPUT ${sumfall_bare_output}/index.html
  COMMAND ${CMAKE_COMMAND} -E copy ${sumfall_web_root}/bench/web/bare_page.html ${sumfall_bare_output}/index.html
  DEPENDS ${sumfall_web_root}/bench/web/bare_page.html
  VERBATIM)
add_custom_target(bare_page_html ALL DEPENDS ${sumfall_bare_output}/index.html)
