# The game's data tree, laid out in ${SUMFALL_ASSETS_BUILD_DIR} so a build runs in place:
#   art/     the SVG pictures from assets/art
#   sounds/  WAV clips synthesised by tools/soundgen (no recorded audio is kept in the repository)
#   notifications/  the reminders' picture (PNG) and sound (MP3), made from assets/notifications
#            and a soundgen clip
#   lists/   the word and data lists from assets/lists
#   fonts/   League Spartan, taken from the system because it is not ours to commit
# The same tree is installed under ${CMAKE_INSTALL_DATADIR}/sumfall. The browser build's sounds are
# made beside it, in web-sounds/.

include(GNUInstallDirs)

if(NOT SUMFALL_ASSETS_BUILD_DIR)
  message(FATAL_ERROR "SUMFALL_ASSETS_BUILD_DIR must be set before including Assets.cmake")
endif()
if(NOT TARGET sumfall_warnings)
  message(FATAL_ERROR "Assets.cmake needs the sumfall_warnings target; include Warnings.cmake first")
endif()

cmake_path(GET CMAKE_CURRENT_LIST_DIR PARENT_PATH sumfall_assets_root)
set(SUMFALL_ASSETS_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/sumfall)
set(sumfall_assets_outputs "")

# Copies each file into a folder of the tree, at build time, so edits show up without re-configuring.
# NO_INSTALL leaves installing them to the caller.
function(sumfall_copy_assets subdir)
  cmake_parse_arguments(PARSE_ARGV 1 arg NO_INSTALL "" "")
  foreach(source IN LISTS arg_UNPARSED_ARGUMENTS)
    cmake_path(GET source FILENAME name)
    set(target ${SUMFALL_ASSETS_BUILD_DIR}/${subdir}/${name})
    add_custom_command(OUTPUT ${target}
      COMMAND ${CMAKE_COMMAND} -E copy ${source} ${target}
      DEPENDS ${source}
      COMMENT "Copying ${subdir}/${name}"
      VERBATIM)
    list(APPEND sumfall_assets_outputs ${target})
  endforeach()
  set(sumfall_assets_outputs ${sumfall_assets_outputs} PARENT_SCOPE)
  if(NOT arg_NO_INSTALL)
    install(FILES ${arg_UNPARSED_ARGUMENTS} DESTINATION ${SUMFALL_ASSETS_INSTALL_DIR}/${subdir})
  endif()
endfunction()

# --- Pictures and lists -------------------------------------------------------------------------
file(GLOB sumfall_art CONFIGURE_DEPENDS ${sumfall_assets_root}/assets/art/*.svg)
if(NOT sumfall_art)
  message(FATAL_ERROR "No pictures found in ${sumfall_assets_root}/assets/art")
endif()
sumfall_copy_assets(art ${sumfall_art})

file(GLOB sumfall_lists CONFIGURE_DEPENDS ${sumfall_assets_root}/assets/lists/*)
list(FILTER sumfall_lists EXCLUDE REGEX "/\\.[^/]*$")  # placeholders such as .gitkeep
if(sumfall_lists)
  sumfall_copy_assets(lists ${sumfall_lists})
endif()

# --- Fonts --------------------------------------------------------------------------------------
set(sumfall_fonts "")
foreach(weight IN ITEMS Bold Black SemiBold)
  find_file(SUMFALL_FONT_${weight} LeagueSpartan-${weight}.otf
    PATHS /usr/share/fonts /usr/local/share/fonts
    PATH_SUFFIXES opentype/league-spartan truetype/league-spartan league-spartan
    DOC "League Spartan ${weight}, copied into the game's data tree")
  if(NOT SUMFALL_FONT_${weight})
    message(FATAL_ERROR "LeagueSpartan-${weight}.otf was not found under /usr/share/fonts. "
      "Install the Debian package fonts-league-spartan (apt-get install fonts-league-spartan), "
      "or point SUMFALL_FONT_${weight} at the file.")
  endif()
  list(APPEND sumfall_fonts ${SUMFALL_FONT_${weight}})
endforeach()
sumfall_copy_assets(fonts ${sumfall_fonts} NO_INSTALL)
# The Debian package depends on the font package and links to its files, so that the font is not
# shipped twice and takes that package's updates; any other install carries its own copy.
if(SUMFALL_DEBIAN_PACKAGE)
  # Relative to where the links are installed, so that they hold in a package's staging tree too.
  set(sumfall_font_links_dir ${CMAKE_BINARY_DIR}/font-links)
  file(MAKE_DIRECTORY ${sumfall_font_links_dir})
  foreach(font IN LISTS sumfall_fonts)
    cmake_path(GET font FILENAME name)
    file(RELATIVE_PATH target ${CMAKE_INSTALL_PREFIX}/${SUMFALL_ASSETS_INSTALL_DIR}/fonts ${font})
    file(CREATE_LINK ${target} ${sumfall_font_links_dir}/${name} SYMBOLIC)
    install(FILES ${sumfall_font_links_dir}/${name} DESTINATION ${SUMFALL_ASSETS_INSTALL_DIR}/fonts)
  endforeach()
else()
  install(FILES ${sumfall_fonts} DESTINATION ${SUMFALL_ASSETS_INSTALL_DIR}/fonts)
endif()

# --- Sounds -------------------------------------------------------------------------------------
# The generator refuses to run when this list and its own clips disagree, so keep them in step.
set(SUMFALL_SOUND_CLIPS
  coin collect correct wrong explosion click powerup levelup tick shock whoosh laser hit warning
  letter metoo music)

file(GLOB sumfall_soundgen_sources CONFIGURE_DEPENDS ${sumfall_assets_root}/tools/soundgen/*.cpp)
add_executable(soundgen ${sumfall_soundgen_sources})
target_link_libraries(soundgen PRIVATE sumfall_warnings)

set(sumfall_sounds "")
foreach(clip IN LISTS SUMFALL_SOUND_CLIPS)
  list(APPEND sumfall_sounds ${SUMFALL_ASSETS_BUILD_DIR}/sounds/${clip}.wav)
endforeach()
# Depending on the target reruns this only when soundgen itself is rebuilt.
add_custom_command(OUTPUT ${sumfall_sounds}
  COMMAND soundgen ${SUMFALL_ASSETS_BUILD_DIR}/sounds ${SUMFALL_SOUND_CLIPS}
  DEPENDS soundgen
  COMMENT "Synthesising sound clips"
  VERBATIM)
list(APPEND sumfall_assets_outputs ${sumfall_sounds})
install(FILES ${sumfall_sounds} DESTINATION ${SUMFALL_ASSETS_INSTALL_DIR}/sounds)

# --- The reminders' picture and sound ------------------------------------------------------------
# The desktop's notification server reads them by path, as a PNG and an MP3 named as the reminders
# name them, so they are made from our own SVG and clip at build time.
find_package(SDL2 REQUIRED)
find_package(SDL2_image REQUIRED)  # its config carries a broken version string: ask for none
find_path(SUMFALL_LAME_INCLUDE_DIR lame/lame.h REQUIRED DOC "the MP3 encoder's header (libmp3lame-dev)")
find_library(SUMFALL_LAME_LIBRARY mp3lame REQUIRED DOC "the MP3 encoder (libmp3lame-dev)")
add_executable(svgpng ${sumfall_assets_root}/tools/svgpng/svgpng.cpp)
target_link_libraries(svgpng PRIVATE sumfall_warnings SDL2::SDL2 SDL2_image::SDL2_image)
add_executable(wav2mp3 ${sumfall_assets_root}/tools/wav2mp3/wav2mp3.cpp)
target_include_directories(wav2mp3 PRIVATE ${SUMFALL_LAME_INCLUDE_DIR})
target_link_libraries(wav2mp3 PRIVATE sumfall_warnings ${SUMFALL_LAME_LIBRARY})

set(sumfall_notify_dir ${SUMFALL_ASSETS_BUILD_DIR}/notifications)
set(sumfall_notify_svg ${sumfall_assets_root}/assets/notifications/NotificationImg.svg)
add_custom_command(OUTPUT ${sumfall_notify_dir}/NotificationImg.png
  COMMAND ${CMAKE_COMMAND} -E make_directory ${sumfall_notify_dir}
  COMMAND svgpng ${sumfall_notify_svg} ${sumfall_notify_dir}/NotificationImg.png 256
  DEPENDS svgpng ${sumfall_notify_svg}
  COMMENT "Rendering the reminders' picture"
  VERBATIM)
add_custom_command(OUTPUT ${sumfall_notify_dir}/metoo.mp3
  COMMAND ${CMAKE_COMMAND} -E make_directory ${sumfall_notify_dir}
  COMMAND wav2mp3 ${SUMFALL_ASSETS_BUILD_DIR}/sounds/metoo.wav ${sumfall_notify_dir}/metoo.mp3
  DEPENDS wav2mp3 ${SUMFALL_ASSETS_BUILD_DIR}/sounds/metoo.wav
  COMMENT "Encoding the reminders' sound"
  VERBATIM)
set(sumfall_notify_files ${sumfall_notify_dir}/NotificationImg.png ${sumfall_notify_dir}/metoo.mp3)
list(APPEND sumfall_assets_outputs ${sumfall_notify_files})
install(FILES ${sumfall_notify_files} DESTINATION ${SUMFALL_ASSETS_INSTALL_DIR}/notifications)

# --- The browser build's sounds -------------------------------------------------------------------
# A player of the browser build downloads every sound, so there they are Ogg Vorbis, in a folder of
# their own beside the data tree (SUMFALL_WEB_SOUNDS_DIR); the desktop keeps its WAV files.
find_path(SUMFALL_VORBIS_INCLUDE_DIR vorbis/vorbisenc.h REQUIRED DOC "the Vorbis encoder's header (libvorbis-dev)")
find_library(SUMFALL_VORBISENC_LIBRARY vorbisenc REQUIRED DOC "the Vorbis encoder (libvorbis-dev)")
find_library(SUMFALL_VORBIS_LIBRARY vorbis REQUIRED DOC "Vorbis (libvorbis-dev)")
find_library(SUMFALL_OGG_LIBRARY ogg REQUIRED DOC "the Ogg container (libogg-dev)")
add_executable(wav2ogg ${sumfall_assets_root}/tools/wav2ogg/wav2ogg.cpp)
target_include_directories(wav2ogg PRIVATE ${SUMFALL_VORBIS_INCLUDE_DIR})
target_link_libraries(wav2ogg PRIVATE sumfall_warnings ${SUMFALL_VORBISENC_LIBRARY} ${SUMFALL_VORBIS_LIBRARY}
  ${SUMFALL_OGG_LIBRARY})

set(SUMFALL_WEB_SOUNDS_DIR ${CMAKE_BINARY_DIR}/web-sounds)
set(sumfall_web_sounds "")
foreach(clip IN LISTS SUMFALL_SOUND_CLIPS)
  set(ogg ${SUMFALL_WEB_SOUNDS_DIR}/${clip}.ogg)
  add_custom_command(OUTPUT ${ogg}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${SUMFALL_WEB_SOUNDS_DIR}
    COMMAND wav2ogg ${SUMFALL_ASSETS_BUILD_DIR}/sounds/${clip}.wav ${ogg}
    DEPENDS wav2ogg ${SUMFALL_ASSETS_BUILD_DIR}/sounds/${clip}.wav
    COMMENT "Encoding ${clip} for the browser"
    VERBATIM)
  list(APPEND sumfall_web_sounds ${ogg})
endforeach()
add_custom_target(sumfall_web_sounds ALL DEPENDS ${sumfall_web_sounds})

# --- The browser build's icons ----------------------------------------------------------------------
# The installed web app's icons, from the game's own SVG: a phone crops the maskable one to its own
# shape, and the one for a home screen that rounds its corners itself is full bleed too.
set(SUMFALL_WEB_ICONS_DIR ${CMAKE_BINARY_DIR}/web-icons)
set(sumfall_web_icons "")
foreach(icon IN ITEMS "icon-192 sumfall 192" "icon-512 sumfall 512" "icon-maskable-512 sumfall-maskable 512"
    "apple-touch-icon sumfall-maskable 180")
  string(REPLACE " " ";" icon ${icon})
  list(GET icon 0 name)
  list(GET icon 1 svg)
  list(GET icon 2 size)
  set(png ${SUMFALL_WEB_ICONS_DIR}/${name}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${SUMFALL_WEB_ICONS_DIR}
    COMMAND svgpng ${sumfall_assets_root}/assets/icon/${svg}.svg ${png} ${size}
    DEPENDS svgpng ${sumfall_assets_root}/assets/icon/${svg}.svg
    COMMENT "Rendering the web app's ${name}.png"
    VERBATIM)
  list(APPEND sumfall_web_icons ${png})
endforeach()
add_custom_target(sumfall_web_icons ALL DEPENDS ${sumfall_web_icons})

add_custom_target(sumfall_assets ALL DEPENDS ${sumfall_assets_outputs})
