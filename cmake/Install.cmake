# Installing the program as a desktop application, and the Debian package built
# from the same install rules with CPack (`make deb`).
include(GNUInstallDirs)

set(VELMORA_APP_ID com.example.velmora)
set(VELMORA_DATA_DIR ${CMAKE_SOURCE_DIR}/data)
set(VELMORA_ASSETS_DIR ${CMAKE_SOURCE_DIR}/src/ui/assets)
set(VELMORA_ICON_SVG ${VELMORA_ASSETS_DIR}/velmora.svg)
# The 32 x 32 icon as drawn: the window icon's picture (a test holds the two equal).
set(VELMORA_ICON_PNG32 ${VELMORA_ASSETS_DIR}/velmora-32.png)
# The other hicolor sizes, drawn from the SVG.
set(VELMORA_ICON_SIZES 16 22 24 48 64 128 256)

install(TARGETS velmora velmora-batch velmora-merge RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${VELMORA_DATA_DIR}/velmora.desktop ${VELMORA_DATA_DIR}/velmora-merge.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${VELMORA_DATA_DIR}/${VELMORA_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icons and the compressed man page are made at build time, so that
# installing and packaging only copy files.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(GZIP gzip REQUIRED)
set(generated ${CMAKE_BINARY_DIR}/desktop)
set(generated_files)
foreach(size ${VELMORA_ICON_SIZES})
  set(png ${generated}/icons/${size}x${size}/velmora.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${generated}/icons/${size}x${size}
    COMMAND ${RSVG_CONVERT} --width=${size} --height=${size} --format=png
            --output=${png} ${VELMORA_ICON_SVG}
    DEPENDS ${VELMORA_ICON_SVG}
    COMMENT "Drawing the ${size}x${size} icon"
    VERBATIM)
  list(APPEND generated_files ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${VELMORA_ICON_PNG32} RENAME velmora.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps)
install(FILES ${VELMORA_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# -n keeps the file's name and time out of the archive: the same page always
# gives the same bytes.
foreach(page velmora velmora-batch velmora-merge)
  set(manpage ${generated}/${page}.1.gz)
  add_custom_command(OUTPUT ${manpage}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${generated}
    COMMAND ${GZIP} -9 -n -c ${VELMORA_DATA_DIR}/${page}.1 > ${manpage}
    DEPENDS ${VELMORA_DATA_DIR}/${page}.1
    COMMENT "Compressing the man page of ${page}")
  list(APPEND generated_files ${manpage})
  install(FILES ${manpage} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()

add_custom_target(velmora_desktop_files ALL DEPENDS ${generated_files})

# The Debian package. Its library dependencies come from dpkg-shlibdeps. The
# fonts (found through fontconfig) and Qt's Chinese texts for its standard
# dialogs (loaded at start-up) are named here, since no linker records them.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Velmora Software Studio")
set(CPACK_PACKAGE_CONTACT "Velmora Software Studio <hello@velmora.example.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "print text lines at exact positions on pre-printed cards")
set(CPACK_PACKAGE_DESCRIPTION
    "Velmora prints text onto pre-printed cards and certificates: up to ten\n"
    "print lines, each with its position in millimetres, its font, its text\n"
    "and a box that says whether it is printed, and a physical output offset\n"
    "that calibrates the printer. One page per print, every enabled line\n"
    "exactly where it should be. The layout is kept between runs.\n"
    "velmora-batch prints the same card once for every record of a CSV\n"
    "file, its fields put into the texts, as one print job or into a PDF file.\n"
    "The merge window, velmora-merge, does the same from a window that shows\n"
    "the records.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://www.velmora.example.com/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libcups2 is opened at the first print rather than linked, so the shared
# library scan cannot see it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libcups2, fonts-arphic-uming, fonts-wqy-zenhei, fonts-arphic-ukai, fonts-dejavu-core,"
    " fonts-liberation, qt6-translations-l10n")
string(REPLACE ";" "" CPACK_DEBIAN_PACKAGE_DEPENDS "${CPACK_DEBIAN_PACKAGE_DEPENDS}")
# The About dialog's links open through the desktop's default handler.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)
