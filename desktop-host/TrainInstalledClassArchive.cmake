# Trains the installed copy's class archive on the installed jar, at install time. A staged install
# (DESTDIR) is not where the app will run, and an archive serves a jar at one path only: a staged
# copy goes without one.
if(NOT "$ENV{DESTDIR}" STREQUAL "")
  return()
endif()
# the path the launcher finds itself at, its links resolved
file(REAL_PATH "${CMAKE_INSTALL_PREFIX}" prefix)
set(ARCHIVE "${prefix}/${HOST_INSTALL_LIBDIR}/${HOST_ARCHIVE_NAME}")
set(JAR "${prefix}/${HOST_INSTALL_LIBDIR}/${HOST_JAR_NAME}")
set(LAUNCHER "${prefix}/${HOST_INSTALL_BINDIR}/soundboard-host")
set(WORK_DIR "${HOST_TRAINING_DIR}")
message(STATUS "Training: ${ARCHIVE}")
include(${CMAKE_CURRENT_LIST_DIR}/TrainClassArchive.cmake)
if(EXISTS "${ARCHIVE}")
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${ARCHIVE}" "${ARCHIVE}.jar-path")
endif()
