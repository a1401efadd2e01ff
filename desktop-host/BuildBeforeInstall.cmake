# The install's first step: it builds what it installs (a tree that built only the app has not made
# the tools or the man pages yet), and stops before copying anything when that fails, so that a
# failed install leaves no half-installed copy.
if(DEFINED ENV{CMAKE_BUILD_PARALLEL_LEVEL})
  set(jobs "")
else()
  cmake_host_system_information(RESULT jobs QUERY NUMBER_OF_LOGICAL_CORES)
  set(jobs --parallel ${jobs})
endif()
message(STATUS "Building what the install holds: cmake --build ${HOST_BUILD_TREE} --target installable")
execute_process(COMMAND ${CMAKE_COMMAND} --build "${HOST_BUILD_TREE}" --target installable ${jobs}
                RESULT_VARIABLE built OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT built EQUAL 0)
  message(FATAL_ERROR "${output}\nNothing was installed: the build of what the install holds failed (above). "
          "Build it with: cmake --build ${HOST_BUILD_TREE} --target installable")
endif()
