# Where `cmake --install` puts the game, and the Debian package `cpack -G DEB` makes of it.

set(SOFNAR_MAINTAINER "Sofnar developers <sofnar@example.org>" CACHE STRING
    "The package's maintainer, as Name <address>")
set(SOFNAR_HOMEPAGE "" CACHE STRING "The game's web page, for the package and the AppStream file")
set(SOFNAR_SCREENSHOT_URL "" CACHE STRING
    "Where the repository's docs/screenshots/ folder is published, for the AppStream file")

set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(SOFNAR_PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging)
set(SOFNAR_PACKAGED_DIR ${CMAKE_BINARY_DIR}/packaging)
set(SOFNAR_DOC_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/sofnar)

# The AppStream file links to the web page and the README's screenshots when they are known.
set(SOFNAR_METAINFO_LINKS "")
if(SOFNAR_HOMEPAGE)
  string(APPEND SOFNAR_METAINFO_LINKS "  <url type=\"homepage\">${SOFNAR_HOMEPAGE}</url>\n")
endif()
if(SOFNAR_SCREENSHOT_URL)
  string(APPEND SOFNAR_METAINFO_LINKS "  <screenshots>\n")
  foreach(shot title select game)
    set(default "")
    if(shot STREQUAL "title")
      set(default " type=\"default\"")
    endif()
    string(APPEND SOFNAR_METAINFO_LINKS
      "    <screenshot${default}>\n"
      "      <image>${SOFNAR_SCREENSHOT_URL}/${shot}.png</image>\n"
      "    </screenshot>\n")
  endforeach()
  string(APPEND SOFNAR_METAINFO_LINKS "  </screenshots>\n")
endif()
configure_file(${SOFNAR_PACKAGING_DIR}/org.sofnar.Sofnar.metainfo.xml.in
               ${SOFNAR_PACKAGED_DIR}/org.sofnar.Sofnar.metainfo.xml @ONLY)
configure_file(${SOFNAR_PACKAGING_DIR}/sofnar.6.in ${SOFNAR_PACKAGED_DIR}/sofnar.6 @ONLY)
configure_file(${SOFNAR_PACKAGING_DIR}/changelog.in ${SOFNAR_PACKAGED_DIR}/changelog @ONLY)

# The manual page and the changelog are installed compressed, as Debian wants them; -n keeps the
# build reproducible.
find_program(SOFNAR_GZIP gzip REQUIRED)
foreach(f sofnar.6 changelog)
  add_custom_command(OUTPUT ${SOFNAR_PACKAGED_DIR}/${f}.gz
    COMMAND ${SOFNAR_GZIP} -9nc ${SOFNAR_PACKAGED_DIR}/${f} > ${SOFNAR_PACKAGED_DIR}/${f}.gz
    DEPENDS ${SOFNAR_PACKAGED_DIR}/${f}
    COMMENT "Compressing ${f}")
endforeach()
add_custom_target(sofnar_packaging_files ALL
  DEPENDS ${SOFNAR_PACKAGED_DIR}/sofnar.6.gz ${SOFNAR_PACKAGED_DIR}/changelog.gz)

# Games live in games/ beside bin/ (Debian's /usr/games); a link in bin/ puts the game on every
# PATH, also on root's, which leaves games/ out.
install(TARGETS sofnar RUNTIME DESTINATION ${SOFNAR_GAMES_DIR})
file(RELATIVE_PATH SOFNAR_GAME_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_PREFIX}/${SOFNAR_GAMES_DIR}/sofnar)
file(MAKE_DIRECTORY ${SOFNAR_PACKAGED_DIR}/bin)
file(CREATE_LINK ${SOFNAR_GAME_FROM_BIN} ${SOFNAR_PACKAGED_DIR}/bin/sofnar SYMBOLIC)
install(FILES ${SOFNAR_PACKAGED_DIR}/bin/sofnar DESTINATION ${CMAKE_INSTALL_BINDIR})
foreach(f IN LISTS SOFNAR_DATA_FILES)
  install(FILES ${CMAKE_SOURCE_DIR}/data/${f} DESTINATION ${CMAKE_INSTALL_DATADIR}/sofnar)
endforeach()
install(FILES ${SOFNAR_PACKAGING_DIR}/org.sofnar.Sofnar.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${SOFNAR_PACKAGED_DIR}/org.sofnar.Sofnar.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${SOFNAR_PACKAGED_DIR}/sofnar.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${SOFNAR_PACKAGING_DIR}/copyright ${SOFNAR_PACKAGED_DIR}/changelog.gz
        DESTINATION ${SOFNAR_DOC_DIR})

# Each icon is drawn at its own size; whichever sizes exist are installed.
file(GLOB SOFNAR_ICONS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/icons/sofnar-*.png)
foreach(icon IN LISTS SOFNAR_ICONS)
  string(REGEX REPLACE ".*/sofnar-([0-9]+)\\.png$" "\\1" size ${icon})
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME sofnar.png)
endforeach()

# The Debian package: `cpack -G DEB` in the build folder.
set(CPACK_PACKAGE_NAME sofnar)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Sofnar developers")
set(CPACK_PACKAGE_CONTACT ${SOFNAR_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "puzzle game: steer the animals until every cell is covered")
set(CPACK_PACKAGE_DESCRIPTION
    "Steer mice, crocodiles, birds and elephants over a field of ten by ten
cells, one piece at a time in a fixed turn order, until every cell is covered.
Every cell a piece leaves or enters becomes covered, and a piece moves only
into open cells, by its own length. Nine stages, one save slot, music for
every screen.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES TRUE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# SDL2_mixer and FluidSynth are opened at run time, so the package's scan of the executable does not
# see them: their packages are named here, as their shlibs files say (the package and the least
# version for the soname built against).
set(SOFNAR_AUDIO_DEPENDS "")
foreach(library IN ITEMS ${SOFNAR_SDL2_MIXER_FILE} ${SOFNAR_FLUIDSYNTH_FILE})
  get_filename_component(library ${library} REALPATH)
  execute_process(COMMAND dpkg-query --search ${library} OUTPUT_VARIABLE owner
                  OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
  if(failed)
    continue()  # not a Debian system: no package is made here
  endif()
  string(REGEX REPLACE ":.*" "" owner "${owner}")
  execute_process(COMMAND dpkg-query --control-path ${owner} shlibs OUTPUT_VARIABLE shlibs_file
                  OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  set(dependency ${owner})
  if(shlibs_file)
    file(STRINGS ${shlibs_file} shlibs REGEX "^[^ ]+ [^ ]+ ${owner}")
    if(shlibs MATCHES "^[^ ]+ [^ ]+ ([^;]+)")
      set(dependency ${CMAKE_MATCH_1})
    endif()
  endif()
  string(APPEND SOFNAR_AUDIO_DEPENDS ", ${dependency}")
endforeach()
# Beyond the libraries it links: the soundfont its music is played with. The X fonts the message
# box draws its text in are recommended, which apt installs too: an X font may come from a font
# server, so Debian does not let a package depend on one.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "timgm6mb-soundfont${SOFNAR_AUDIO_DEPENDS}")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xfonts-base")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)
if(SOFNAR_HOMEPAGE)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${SOFNAR_HOMEPAGE})
endif()
include(CPack)
