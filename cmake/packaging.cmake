# The Debian package, built by CPack (scripts/package.sh): what `cmake --install` lays
# out under /usr, with the copyright and changelog that Debian asks of every package.

# Debian keeps the changelog and manual pages compressed, without a time stamp in the
# gzip header. Both name the version, filled in from project().
foreach(file debian/changelog tallywise.1)
  get_filename_component(name ${file} NAME)
  configure_file(${PROJECT_SOURCE_DIR}/resources/${file}.in ${PROJECT_BINARY_DIR}/${name} @ONLY)
  execute_process(COMMAND gzip -9n -c ${PROJECT_BINARY_DIR}/${name}
                  OUTPUT_FILE ${PROJECT_BINARY_DIR}/${name}.gz COMMAND_ERROR_IS_FATAL ANY)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/resources/debian/copyright ${PROJECT_BINARY_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tallywise)
install(FILES ${PROJECT_BINARY_DIR}/tallywise.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tallywise)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}")
set(CPACK_PACKAGE_CONTACT "Tallywise Team <team@tallywise.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "batch file renamer with numbered names")
# The summary above is the first line; CPack indents these and marks the empty line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Tallywise renames a batch of files in one folder to a common pattern: a base
name, an appended text, a sequential number padded with leading zeros to a
chosen width, and either each file's own extension or a new one.

Preview lists every new name beside the old one before anything changes on
disk, and a rename never replaces a file that already exists.")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://tallywise.example.org)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The libraries the program links come from dpkg-shlibdeps. Qt loads its platform plugin
# at run time, where dpkg-shlibdeps cannot see it, and without it no window opens: the
# X11 one, and the Wayland one for a Wayland session without XWayland. The form is laid
# out for Arial's widths, which Liberation Sans has. The about page opens through xdg-open.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-wayland, fonts-liberation2")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS xdg-utils)

include(CPack)
