# Installs the game and the bundle of every topic with their desktop entries and icon; `cpack -G DEB` packs the same.
include(GNUInstallDirs)

install(TARGETS inksums inksums-bundle RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/data/inksums.desktop ${PROJECT_SOURCE_DIR}/data/inksums-bundle.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/data/inksums.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
# The embedded font's licence travels with the binary.
set(INKSUMS_ANDIKA_COPYRIGHT "/usr/share/doc/fonts-sil-andika/copyright" CACHE FILEPATH
    "Copyright and licence of the embedded Andika font")
if(EXISTS ${INKSUMS_ANDIKA_COPYRIGHT})
  install(FILES ${INKSUMS_ANDIKA_COPYRIGHT} DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME Andika-copyright)
endif()

set(CPACK_PACKAGE_NAME inksums)
set(CPACK_PACKAGE_VENDOR "InkSums")
set(CPACK_PACKAGE_CONTACT "InkSums developers <dev@inksums.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Arithmetic practice for children, answered by handwriting")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_INSTALL_DIRECTORY inksums)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
find_program(INKSUMS_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(INKSUMS_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
      "libsdl2-2.0-0, libsdl2-image-2.0-0, libsdl2-ttf-2.0-0, libsdl2-mixer-2.0-0, libbox2d2, liblzma5, libpng16-16, zlib1g")
endif()
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri, libegl1")
include(CPack)
