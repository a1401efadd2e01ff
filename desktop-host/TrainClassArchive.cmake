# Trains a launcher's class archive (ARCHIVE, beside it ARCHIVE.made-for): the launcher itself does
# it, as it does for a user's first start of a copy that has none. A failed run leaves no archive,
# and the launcher starts without one.
execute_process(COMMAND ${CMAKE_COMMAND} -E env SOUNDBOARD_TRAIN_CLASS_ARCHIVE=1 "${LAUNCHER}" RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR NOT EXISTS "${ARCHIVE}")
  set(output "")
  if(EXISTS "${ARCHIVE}.log")
    file(READ "${ARCHIVE}.log" output)
  endif()
  message(WARNING "the host's class archive was not made (the host starts without it):\n${output}")
endif()
