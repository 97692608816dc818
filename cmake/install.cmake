# What `cmake --install` puts under the prefix: the program, its MIDI module,
# its desktop entry, its icons, its AppStream metainfo and the MIME type of
# .syx files, all under one reverse-DNS id so the menu, the icon theme and
# software centres find each other. Destinations are relative, so any
# --prefix (or DESTDIR) works.
include(GNUInstallDirs)

set(VELKARO_APP_ID io.github.velkaro.Velkaro)
set(VELKARO_ICON_SVG ${PROJECT_SOURCE_DIR}/artwork/resources/icon.svg)
set(VELKARO_ICON_PNG ${PROJECT_SOURCE_DIR}/dist/icons/48x48/${VELKARO_APP_ID}.png)

if(TARGET velkaro)
    install(TARGETS velkaro RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
# The MIDI module, where the program looks for it relative to its own folder
# (midi/CMakeLists.txt). Not executable: it is only ever opened by the program.
install(TARGETS velkaro_midi_rtmidi
        LIBRARY DESTINATION ${VELKARO_MIDI_MODULE_INSTALL_DIR}
        PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
install(FILES dist/${VELKARO_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES dist/${VELKARO_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# shared-mime-info takes every package file in mime/packages; the type is
# ours to declare until freedesktop.org has one for SysEx.
install(FILES dist/${VELKARO_APP_ID}.mime.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME ${VELKARO_APP_ID}.xml)
install(FILES ${VELKARO_ICON_SVG}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${VELKARO_APP_ID}.svg)
install(FILES ${VELKARO_ICON_PNG}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/48x48/apps)
install(FILES LICENSE README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The manual and its pictures, where the README's links find them.
file(GLOB velkaro_manual_pictures ${PROJECT_SOURCE_DIR}/docs/*.png)
install(FILES docs/manual.md ${velkaro_manual_pictures} DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs)
