# What `cmake --install` puts beside the executable (app/CMakeLists.txt installs it, its desktop entry
# and its icon), and the Debian package CPack makes of that tree (scripts/package.sh).
include(GNUInstallDirs)

install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/${PROJECT_NAME}/assets)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/THIRD-PARTY-NOTICES.md ${PROJECT_SOURCE_DIR}/README.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arcade soccer game for touch screens and desktops")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Footballers run up the pitch by themselves; a tap lobs the ball to a team-mate; defenders chase "
       "and intercept; the penalty area turns into a slow-motion shot aimed by dragging a marker over "
       "the goal.")
set(CPACK_PACKAGE_CONTACT "The Soccer developers")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries the executable links come from dpkg-shlibdeps; GL and EGL are loaded at run time
# (libepoxy), and Mesa draws where the system has no other driver.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, libegl1")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
# Where the assets carry no fonts, the interface reads the system's DejaVu fonts.
if(NOT EXISTS ${PROJECT_SOURCE_DIR}/assets/Fonts)
  string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", fonts-dejavu-core")
endif()
include(CPack)
