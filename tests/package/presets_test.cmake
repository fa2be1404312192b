# The presets an IDE or `cmake --preset` finds: each configure preset this
# host can use configures the tree (into a folder of its own) with its
# toolchain and a Release build, and each has a build and a test preset. Run
# by ctest as cmake -P, with SOURCE_DIR and WORK_DIR set.
cmake_minimum_required(VERSION 3.21)
file(REMOVE_RECURSE "${WORK_DIR}")

execute_process(COMMAND "${CMAKE_COMMAND}" --list-presets=all WORKING_DIRECTORY "${SOURCE_DIR}"
                RESULT_VARIABLE result OUTPUT_VARIABLE listing ERROR_VARIABLE listing)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "The presets cannot be read (${result}):\n${listing}")
endif()
message(STATUS "${listing}")

string(REGEX MATCH "configure presets:(.*)Available build presets:(.*)Available test presets:(.*)"
       parts "${listing}")
set(kinds "${CMAKE_MATCH_1}" "${CMAKE_MATCH_2}" "${CMAKE_MATCH_3}")
foreach(preset mingw-i686 mingw-x86_64)
  foreach(presets IN LISTS kinds)
    string(FIND "${presets}" "\"${preset}\"" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "No preset ${preset} of each kind:\n${listing}")
    endif()
  endforeach()
  set(tree "${WORK_DIR}/${preset}")
  execute_process(COMMAND "${CMAKE_COMMAND}" --preset ${preset} -B "${tree}"
                          -DHOSTPROBE_BUILD_TESTS=OFF -DHOSTPROBE_BUILD_BENCHMARKS=OFF
                  WORKING_DIRECTORY "${SOURCE_DIR}"
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "The preset ${preset} does not configure (${result}):\n${output}")
  endif()
  file(STRINGS "${tree}/CMakeCache.txt" toolchain REGEX "^CMAKE_TOOLCHAIN_FILE:")
  file(STRINGS "${tree}/CMakeCache.txt" type REGEX "^CMAKE_BUILD_TYPE:")
  string(REPLACE "mingw-" "" arch "${preset}")
  if(NOT toolchain MATCHES "/cmake/${arch}-w64-mingw32\\.cmake$" OR NOT type MATCHES "=Release$")
    message(FATAL_ERROR "The preset ${preset} configured ${toolchain} ${type}")
  endif()
endforeach()
