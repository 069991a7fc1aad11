# The Debian package: `cpack -G DEB` in the build folder makes tamsu-draw_<version>_amd64.deb
# from the install rules. Included from packaging/CMakeLists.txt.
set(TAMSU_MAINTAINER "Tamsu <tamsu-draw@example.com>")

# Debian wants its own copyright, changelog and manual page beside the program. The version has
# no Debian revision, so this is a native package and its changelog is changelog.gz.
set(debian ${CMAKE_CURRENT_BINARY_DIR}/debian)
string(TIMESTAMP TAMSU_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
configure_file(debian/changelog.in ${debian}/changelog @ONLY)
configure_file(debian/tamsu-draw.1.in ${debian}/tamsu-draw.1 @ONLY)
# gzip -n keeps the name and time out of the archive, so the same input gives the same bytes.
add_custom_command(OUTPUT ${debian}/changelog.gz ${debian}/tamsu-draw.1.gz
    COMMAND gzip -9nc ${debian}/changelog > ${debian}/changelog.gz
    COMMAND gzip -9nc ${debian}/tamsu-draw.1 > ${debian}/tamsu-draw.1.gz
    DEPENDS ${debian}/changelog ${debian}/tamsu-draw.1
    COMMENT "Compressing the Debian changelog and the manual page")
add_custom_target(tamsu-debian-docs ALL
    DEPENDS ${debian}/changelog.gz ${debian}/tamsu-draw.1.gz)
install(FILES debian/copyright ${debian}/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tamsu-draw)
install(FILES ${debian}/tamsu-draw.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tamsu-draw)
set(CPACK_PACKAGE_VENDOR Tamsu)
set(CPACK_PACKAGE_CONTACT ${TAMSU_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "lucky draw for malls and company events")
set(CPACK_PACKAGE_DESCRIPTION "\
The operator keeps a list of prizes with pictures, lays out the full-screen
draw screen in a built-in designer and sets music, keys, scroll speed and an
optional password. On stage a full-screen animation picks a prize by weight;
every win is recorded, listed and exported to a text file or a spreadsheet.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# What the program loads at run time, which dpkg-shlibdeps cannot see in the binary: the
# SQLite driver of Qt SQL, GStreamer's decoders and sinks for the music, a Chinese font, and
# Qt's Chinese texts, without which the file dialogs and standard buttons speak English.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite, gstreamer1.0-plugins-base, \
gstreamer1.0-plugins-good, fonts-wqy-microhei | fonts-noto-cjk, qt6-translations-l10n")
# Colour emoji as the stage's last font; the PostgreSQL driver for a station on a server (one
# on its own file needs none).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-color-emoji, libqt6sql6-psql")
include(CPack)
