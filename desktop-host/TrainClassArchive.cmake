# Trains the host's class archive: one headless run of the launcher to its first frame, with the JVM
# asked to write the classes it loaded at exit. Beside it, ARCHIVE.jar-path names the JAR it was
# made for, since the JVM takes an archive only for a jar at the same path. A failed run leaves no
# archive, and the launcher starts without one.
file(REMOVE "${ARCHIVE}" "${ARCHIVE}.jar-path")
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
file(WRITE "${WORK_DIR}/first-frame.script" "start\nstep 2\nshot ${WORK_DIR}/first-frame.png\ntree ${WORK_DIR}/tree.json\nquit\n")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env "JAVA_TOOL_OPTIONS=-XX:ArchiveClassesAtExit=${ARCHIVE}"
          SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
          "${LAUNCHER}" --headless --data "${WORK_DIR}/data" --script "${WORK_DIR}/first-frame.script"
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0 OR NOT EXISTS "${ARCHIVE}")
  file(REMOVE "${ARCHIVE}")
  message(WARNING "the host's class archive was not made (the host starts without it):\n${output}")
else()
  file(WRITE "${ARCHIVE}.jar-path" "${JAR}\n")
endif()
