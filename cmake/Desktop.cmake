# What makes the installed game part of a Linux desktop: its menu entry, its icons in the hicolor
# theme (rendered from our own SVG at build time), its AppStream description and its man page.

set(SUMFALL_APP_ID io.sumfall.Sumfall)
# AppStream takes screenshots only from the web: packagers set where the image that
# sumfall_screenshot makes is served. The default leads nowhere, as the store page's does.
set(SUMFALL_SCREENSHOT_URL "https://sumfall.invalid/screenshots/run.png" CACHE STRING
  "Web address of the screenshot that the AppStream description shows")
set(SUMFALL_SCREENSHOT_WIDTH 1080)
set(SUMFALL_SCREENSHOT_HEIGHT 1920)

set(sumfall_desktop_dir ${CMAKE_BINARY_DIR}/desktop)
set(sumfall_packaging ${CMAKE_SOURCE_DIR}/packaging)
configure_file(${sumfall_packaging}/${SUMFALL_APP_ID}.metainfo.xml.in
  ${sumfall_desktop_dir}/${SUMFALL_APP_ID}.metainfo.xml @ONLY)
configure_file(${sumfall_packaging}/sumfall.6.in ${sumfall_desktop_dir}/sumfall.6 @ONLY)

set(sumfall_desktop_outputs "")
set(sumfall_icon ${CMAKE_SOURCE_DIR}/assets/icon/sumfall.svg)
foreach(size IN ITEMS 16 22 24 32 48 64 128 256 512)
  set(png ${sumfall_desktop_dir}/icons/${size}x${size}/sumfall.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${sumfall_desktop_dir}/icons/${size}x${size}
    COMMAND svgpng ${sumfall_icon} ${png} ${size}
    DEPENDS svgpng ${sumfall_icon}
    COMMENT "Rendering the ${size}x${size} icon"
    VERBATIM)
  list(APPEND sumfall_desktop_outputs ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${sumfall_icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# Compressed without a name or time in it, so that the same page makes the same file.
add_custom_command(OUTPUT ${sumfall_desktop_dir}/sumfall.6.gz
  COMMAND gzip -9nkf ${sumfall_desktop_dir}/sumfall.6
  DEPENDS ${sumfall_desktop_dir}/sumfall.6
  COMMENT "Compressing the man page"
  VERBATIM)
list(APPEND sumfall_desktop_outputs ${sumfall_desktop_dir}/sumfall.6.gz)
install(FILES ${sumfall_desktop_dir}/sumfall.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

install(FILES ${sumfall_packaging}/${SUMFALL_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${sumfall_desktop_dir}/${SUMFALL_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

add_custom_target(sumfall_desktop ALL DEPENDS ${sumfall_desktop_outputs})

# The picture for SUMFALL_SCREENSHOT_URL, drawn by the game itself: a moment of play that shows the
# ship, coins, rocks and three power-ups. Made on request only, since it runs the game.
set(sumfall_screenshot ${sumfall_desktop_dir}/screenshot/run.png)
add_custom_command(OUTPUT ${sumfall_screenshot}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${sumfall_desktop_dir}/screenshot/profile
  COMMAND ${CMAKE_COMMAND} -E make_directory ${sumfall_desktop_dir}/screenshot/profile
  COMMAND sumfall --headless --seed 7 --stage wearing --frames 100
    --window ${SUMFALL_SCREENSHOT_WIDTH}x${SUMFALL_SCREENSHOT_HEIGHT}
    --data-dir ${sumfall_desktop_dir}/screenshot/profile --screenshot ${sumfall_screenshot}
  DEPENDS sumfall sumfall_assets
  COMMENT "Taking the AppStream screenshot"
  VERBATIM)
add_custom_target(sumfall_screenshot DEPENDS ${sumfall_screenshot})
