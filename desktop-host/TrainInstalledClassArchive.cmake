# Trains the installed copy's class archive at install time, through the installed launcher. A
# staged install (DESTDIR, a package's, or one said to be with SOUNDBOARD_STAGED_INSTALL=1) is not
# where the app will run, and an archive serves a jar at one path only: a staged copy goes without
# one, and its launcher trains one of the user's own at the first start.
if(NOT "$ENV{DESTDIR}$ENV{SOUNDBOARD_STAGED_INSTALL}" STREQUAL "")
  return()
endif()
# the path the launcher finds itself at, its links resolved
file(REAL_PATH "${CMAKE_INSTALL_PREFIX}" prefix)
set(ARCHIVE "${prefix}/${HOST_INSTALL_LIBDIR}/${HOST_ARCHIVE_NAME}")
set(LAUNCHER "${prefix}/${HOST_INSTALL_BINDIR}/soundboard-host")
message(STATUS "Training: ${ARCHIVE}")
include(${CMAKE_CURRENT_LIST_DIR}/TrainClassArchive.cmake)
foreach(made "${ARCHIVE}" "${ARCHIVE}.made-for" "${ARCHIVE}.log")
  if(EXISTS "${made}")
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${made}")
  endif()
endforeach()
