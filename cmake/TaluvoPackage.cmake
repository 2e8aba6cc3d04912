# What `cmake --install` puts in place, and the Debian package CPack makes of it
# (`make package`: build/release/taluvo_<version>_amd64.deb). The package's dependencies are
# read from the shared libraries the programs link, so installing it brings Qt and QCustomPlot.
include(GNUInstallDirs)

install(TARGETS taluvo-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TALUVO_BUILD_UI)
  install(TARGETS taluvo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/taluvo.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/taluvo.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
endif()
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/taluvo)

# The man page, from the tool's own help texts.
set(taluvo_man ${PROJECT_BINARY_DIR}/taluvo-cli.1.gz)
add_custom_command(
  OUTPUT ${taluvo_man}
  COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/man-page.sh $<TARGET_FILE:taluvo-cli>
          ${PROJECT_VERSION} > ${PROJECT_BINARY_DIR}/taluvo-cli.1
  COMMAND gzip -9 -n -f ${PROJECT_BINARY_DIR}/taluvo-cli.1
  DEPENDS taluvo-cli ${PROJECT_SOURCE_DIR}/scripts/man-page.sh
  COMMENT "Writing the man page of taluvo-cli")
add_custom_target(taluvo-cli-man ALL DEPENDS ${taluvo_man})
install(FILES ${taluvo_man} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME taluvo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Taluvo")
set(CPACK_PACKAGE_CONTACT "Taluvo developers <taluvo@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Queueing simulator: a multi-server waiting line beside queueing theory")
set(CPACK_PACKAGE_DESCRIPTION
    "Taluvo simulates a waiting line with Erlang arrivals, Erlang, uniform or constant service, s windows and an optional capacity, draws it, and sets what it measures beside the theory of the model. taluvo-cli runs the same engine without the window, for scripts and large batches.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
# The window speaks Japanese: without these fonts its texts show as boxes.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic, fonts-ipafont-mincho")
include(CPack)
