# Packages of what `cmake --install` installs: `cpack -G TGZ` and `cpack -G DEB` in a build tree.
# A package is a staged install: its launcher trains the user's class archive at the first start.
set(SOUNDBOARD_PACKAGE_MAINTAINER "The Soundboard developers" CACHE STRING
    "the packages' maintainer, as Debian writes one: a name and <an address>")
set(CPACK_PACKAGE_NAME soundboard)
set(CPACK_PACKAGE_VENDOR "The Soundboard developers")
set(CPACK_PACKAGE_CONTACT "${SOUNDBOARD_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "soundboard of short sound clips in categories")
set(CPACK_PACKAGE_DESCRIPTION "A catalogue of short sound clips in categories, played one at a time: \
priced sounds unlocked with coins, sharing, and more categories arriving as sound packs. \
It comes with soundboard-build and soundboard-check, which build and check a catalogue of one's own.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_GENERATOR TGZ DEB)
# cpack reads it before each package: its install is a staged one
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/PackageIsStaged.cmake)
# the build keeps its debugging information; the packages do not
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_IGNORE_FILES "/build/" "/out/" "/\\\\.git/")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
# the libraries the programs and the host's library link, as dpkg-shlibdeps finds them, and the
# Java runtime the launcher runs (the jar is built for Java 17)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "default-jre-headless (>= 2:1.17) | java17-runtime-headless")
# the desktop's opener of mail, web pages and the shared sound's folder; without it they are only logged
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)
