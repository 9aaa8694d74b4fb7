# `cmake --install <build> --prefix <P>`: the program as <P>/bin/plateful (the collection server
# beside it as <P>/bin/plateful-collector, the log tools as <P>/bin/plateful-logs) and the resource folder
# as <P>/share/plateful, where the program looks for it (Resources::FindRootBesideProgram), so
# the copy can be moved to any other prefix. The folder names are fixed, not GNUInstallDirs:
# the program finds its resources by this layout.
# The text and emoji typefaces are not copied: they come from the Debian packages
# fonts-sil-andika and fonts-noto-color-emoji (a missing one is reported in the debug log).

install(TARGETS plateful plateful-collector plateful-logs RUNTIME DESTINATION bin)
install(DIRECTORY "${PLATEFUL_RESOURCES_DIR}/" DESTINATION share/plateful)
install(FILES "${CMAKE_SOURCE_DIR}/assets/CREDITS.md" DESTINATION share/doc/plateful)

# `cpack -G DEB` in the build folder: a Debian package installing to /usr. The linked shared
# libraries' packages are found by dpkg-shlibdeps; the typefaces, and libcurl, libzip, espeak-ng
# and SDL_mixer (which the program opens itself, so dpkg-shlibdeps cannot see them), are named
# here.
set(CPACK_PACKAGE_NAME "plateful")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "A children's game about food groups, sugar, fat, salt, meals and activity")
set(CPACK_PACKAGE_CONTACT "Plateful developers <plateful@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-sil-andika, fonts-noto-color-emoji, libcurl4, libzip4, libespeak-ng1, libsdl2-mixer-2.0-0")
include(CPack)
