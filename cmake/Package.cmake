# `cpack -G DEB` (make package): the installed tree as a Debian package. Its dependencies are found
# by dpkg-shlibdeps from what the program links, plus what it opens by name: the font it links to
# and SDL_mixer, which it loads only once sound is wanted.

set(sumfall_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/sumfall)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright DESTINATION ${sumfall_doc_dir})

if(SUMFALL_DEBIAN_PACKAGE)
  # The changelog names the version the package has, so a new version needs its entry first.
  file(STRINGS ${CMAKE_SOURCE_DIR}/packaging/changelog sumfall_changelog_top LIMIT_COUNT 1)
  if(NOT sumfall_changelog_top MATCHES "^sumfall \\(${PROJECT_VERSION}\\) ")
    message(FATAL_ERROR "packaging/changelog begins with \"${sumfall_changelog_top}\": "
      "its first entry must be the project's version, ${PROJECT_VERSION}")
  endif()
  add_custom_command(OUTPUT ${sumfall_desktop_dir}/changelog.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/packaging/changelog ${sumfall_desktop_dir}/changelog
    COMMAND gzip -9nf ${sumfall_desktop_dir}/changelog
    DEPENDS ${CMAKE_SOURCE_DIR}/packaging/changelog
    COMMENT "Compressing the changelog"
    VERBATIM)
  add_custom_target(sumfall_changelog ALL DEPENDS ${sumfall_desktop_dir}/changelog.gz)
  install(FILES ${sumfall_desktop_dir}/changelog.gz DESTINATION ${sumfall_doc_dir})
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/lintian-overrides
    DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME sumfall)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME sumfall)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Sumfall Dev <dev@sumfall.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "one-finger arcade game of sums and words")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Your ship follows your finger (or the mouse) up through falling rows of
numbered boxes: fly through the box that holds the banner's sum, and a wrong
box ends the run. Now and then a grid of letters comes instead: spell the
banner's word by passing its letters in order. Obstacles, volleys of electric
shocks and two bosses come between the gates, with coins and power-ups to pick
up on the way; the coins buy ships, trails and colours in the menu's shop.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-league-spartan, libsdl2-mixer-2.0-0")
# A shared crash picture is handed to the desktop's viewer with xdg-open.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
