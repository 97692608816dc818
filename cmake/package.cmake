# `cpack -G DEB` in the build tree: a Debian package made from the same install
# rules as `cmake --install`, installed under /usr, its dependencies computed
# from the program and the MIDI module by dpkg-shlibdeps. The documents Debian asks of every package
# (copyright, changelog, man page) are installed by the rules too, so a plain
# install carries them as well.
include(GNUInstallDirs)

set(VELKARO_PACKAGE_MAINTAINER "Velkaro Contributors <velkaro@users.noreply.github.com>"
    CACHE STRING "Maintainer named in the Debian package")

# Debian wants the man page and the changelog compressed, with no name or time
# stamp inside, so the same sources give the same package.
set(velkaro_gzipped)
foreach(doc velkaro.1 changelog)
    set(copy ${PROJECT_BINARY_DIR}/dist/${doc})
    add_custom_command(OUTPUT ${copy}.gz
        COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/dist/${doc} ${copy}
        COMMAND gzip -9nf ${copy}
        DEPENDS ${PROJECT_SOURCE_DIR}/dist/${doc}
        VERBATIM)
    list(APPEND velkaro_gzipped ${copy}.gz)
endforeach()
add_custom_target(velkaro_docs ALL DEPENDS ${velkaro_gzipped})

install(FILES ${PROJECT_BINARY_DIR}/dist/velkaro.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES dist/copyright ${PROJECT_BINARY_DIR}/dist/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velkaro)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Velkaro Contributors")
set(CPACK_PACKAGE_CONTACT ${VELKARO_PACKAGE_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Only what the install rules list: no source tree, no build tree.
set(CPACK_SOURCE_GENERATOR "")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${VELKARO_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://github.com/velkaro/velkaro)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's SVG image plugin renders the pictures on screens of other pixel
# densities; it is loaded, never linked, so dpkg-shlibdeps cannot see it.
# CPack adds the computed dependencies to this one.
set(CPACK_DEBIAN_PACKAGE_DEPENDS libqt6svg6)
# The first line is the summary; the rest, indented by CPack, the long text.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "editor for the pad notes of Halvoro drum module dumps
Velkaro edits the setups of the Halvoro, a 24-pad electronic drum trigger
module. It loads the SysEx dump of all 16 setups, shows the MIDI note of
every pad of any setup, records the notes you choose into a setup, and saves
the dump again, unchanged outside the notes it recorded.
.
It reads and writes the dump as hex text, as MIDI monitors and amidi save
it, or as a binary .syx file, and receives and sends it over MIDI (ALSA
sequencer and JACK).")

include(CPack)
