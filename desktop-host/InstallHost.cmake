# `cmake --install`: the launcher in bin/, the library, the jar and its class archive in
# lib/soundboard/, the app's own resources, the demo content and its packs in share/soundboard/.
# The launcher finds them from where it lies, so the prefix can move.
include(GNUInstallDirs)
foreach(dir CMAKE_INSTALL_BINDIR CMAKE_INSTALL_LIBDIR CMAKE_INSTALL_DATADIR)
  if(IS_ABSOLUTE "${${dir}}")
    message(FATAL_ERROR "${dir} must be relative to the prefix: the launcher finds the app's files from where it lies")
  endif()
endforeach()
set(HOST_INSTALL_LIBDIR ${CMAKE_INSTALL_LIBDIR}/soundboard)
set(HOST_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/soundboard)
get_filename_component(jar_name ${DESKTOP_HOST_JAR} NAME)
get_filename_component(archive_name ${HOST_CLASS_ARCHIVE} NAME)

set(LAUNCHER_PREFIX "# the prefix this copy lies in now
prefix=$(readlink -f \"$0\") && prefix=\${prefix%/${CMAKE_INSTALL_BINDIR}/*}
")
set(LAUNCHER_JAR "\"$prefix\"'/${HOST_INSTALL_LIBDIR}/${jar_name}'")
set(LAUNCHER_ARCHIVE "\"$prefix\"'/${HOST_INSTALL_LIBDIR}/${archive_name}'")
set(LAUNCHER_CACHE "# the user's cache: $XDG_CACHE_HOME when it is absolute, else ~/.cache
case \${XDG_CACHE_HOME:-} in /*) cache=\$XDG_CACHE_HOME ;; *) cache=\$HOME/.cache ;; esac
")
set(LAUNCHER_USER_ARCHIVE "\"$cache\"'/soundboard/${archive_name}'")
set(LAUNCHER_LIBRARY "\"$prefix\"'/${HOST_INSTALL_LIBDIR}/$<TARGET_FILE_NAME:soundboard>'")
set(LAUNCHER_RESOURCES "\"$prefix\"'/${HOST_INSTALL_DATADIR}/resources'")
set(LAUNCHER_CONTENT "\"$prefix\"'/${HOST_INSTALL_DATADIR}/content'")
set(LAUNCHER_PACKS "\"$prefix\"'/${HOST_INSTALL_DATADIR}/packs'")
write_host_launcher(installed-soundboard-host ${CMAKE_CURRENT_BINARY_DIR}/installed/soundboard-host)

install(PROGRAMS ${CMAKE_CURRENT_BINARY_DIR}/installed/soundboard-host DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS soundboard LIBRARY DESTINATION ${HOST_INSTALL_LIBDIR})
install_jar(desktop_host ${HOST_INSTALL_LIBDIR})
install(DIRECTORY ${HOST_RESOURCE_DIR}/ DESTINATION ${HOST_INSTALL_DATADIR}/resources)
install(DIRECTORY ${HOST_CONTENT_DIR}/ DESTINATION ${HOST_INSTALL_DATADIR}/content)
install(DIRECTORY ${SOUNDBOARD_PACK_ARCHIVES_DIR}/ DESTINATION ${HOST_INSTALL_DATADIR}/packs
        FILES_MATCHING PATTERN "*.zip")

# the class archive, trained at install time on the installed jar
install(CODE "set(HOST_INSTALL_BINDIR \"${CMAKE_INSTALL_BINDIR}\")
set(HOST_INSTALL_LIBDIR \"${HOST_INSTALL_LIBDIR}\")
set(HOST_ARCHIVE_NAME \"${archive_name}\")")
install(SCRIPT TrainInstalledClassArchive.cmake)
include(InstallDesktop.cmake)
