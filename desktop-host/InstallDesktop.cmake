# What a desktop and a distribution look for beside the programs: the menu entry, its icon in the
# icon theme's sizes, the AppStream metadata, the man pages, and the licences (the app's, and that
# of the font it ships).
set(SOUNDBOARD_APP_ID org.soundboard.Soundboard)
# the release's date: the build's, or SOURCE_DATE_EPOCH's for a reproducible one
string(TIMESTAMP SOUNDBOARD_RELEASE_DATE "%Y-%m-%d" UTC)
configure_file(desktop/soundboard.metainfo.xml.in ${CMAKE_CURRENT_BINARY_DIR}/${SOUNDBOARD_APP_ID}.metainfo.xml @ONLY)

install(FILES desktop/soundboard.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
        RENAME ${SOUNDBOARD_APP_ID}.desktop)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${SOUNDBOARD_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${SOUNDBOARD_ICON_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE ${SOUNDBOARD_LICENCE_DIR}/fonts-liberation2.copyright
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

include(ManPages.cmake)
