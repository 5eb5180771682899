# The Debian package, made by `cpack -G DEB` in the build folder from the install rules. Its
# dependencies are the packages of the shared libraries dpkg-shlibdeps finds in the program. The
# Qt plugins the game loads at run time come with the packages of the libraries it links: the xcb
# platform with libqt6gui6, the SVG image format with libqt6svg6, the multimedia backends with
# libqt6multimedia6; so none is named by hand, which would list those packages twice.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zorbles)
set(CPACK_PACKAGE_VENDOR "Zorbles developers")
set(CPACK_PACKAGE_CONTACT "Zorbles developers <dev@zorbles.example.org>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_INSTALL_DIRECTORY zorbles)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Zorbles developers <dev@zorbles.example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${ZORBLES_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${ZORBLES_SUMMARY}")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "${ZORBLES_DESCRIPTION_DEBIAN}")

include(CPack)
