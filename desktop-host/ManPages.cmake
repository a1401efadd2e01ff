# The programs' man pages, made at build time by help2man from each one's own --help, so that an
# option is written once, where the program reads it, and a new one is in the page at the next build.
find_program(HELP2MAN help2man)
if(NOT HELP2MAN)
  message(FATAL_ERROR "help2man makes the man pages: install Debian's help2man")
endif()
set(MAN_PAGE_DIR ${CMAKE_BINARY_DIR}/man)
file(MAKE_DIRECTORY ${MAN_PAGE_DIR})

# PROGRAM's page, gzipped as Debian installs them; RUN is what runs it, made by the targets DEPENDS names
function(man_page program run name)
  set(page ${MAN_PAGE_DIR}/${program}.1)
  add_custom_command(OUTPUT ${page}.gz
    COMMAND ${HELP2MAN} --no-info --version-string=${PROJECT_VERSION} --name=${name}
            --output=${page} ${run}
    COMMAND gzip -9nf ${page}
    DEPENDS ${ARGN}
    COMMENT "Writing the man page of ${program} from its --help"
    VERBATIM)
  list(APPEND man_pages ${page}.gz)
  set(man_pages ${man_pages} PARENT_SCOPE)
endfunction()

set(man_pages)
# the host's help comes from the jar; the launcher runs it
man_page(soundboard-host ${SOUNDBOARD_HOST_LAUNCHER} "play the soundboard, or drive it with a script"
         ${SOUNDBOARD_HOST_LAUNCHER} ${DESKTOP_HOST_JAR} desktop_host)
man_page(soundboard-check $<TARGET_FILE:soundboard-check> "check a soundboard catalogue, its files and packs"
         soundboard-check)
man_page(soundboard-build $<TARGET_FILE:soundboard-build> "build a soundboard content folder from a folder of clips"
         soundboard-build)
add_custom_target(man_pages ALL DEPENDS ${man_pages})
install(FILES ${man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
