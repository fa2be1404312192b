# Makes the release archive with cpack, into a folder of its own, and checks
# its name and that it holds the programs, the README, the licence and the
# SDK. Run by ctest as cmake -P, with BUILD_DIR, CONFIG, WORK_DIR, ARCHIVE
# (the expected file name), PROGRAMS and LIBRARIES (file names) set.
file(REMOVE_RECURSE "${WORK_DIR}")
get_filename_component(cpack "${CMAKE_COMMAND}" DIRECTORY)
set(options)
if(CONFIG)
  set(options -C ${CONFIG})
endif()
execute_process(COMMAND "${cpack}/cpack" --config "${BUILD_DIR}/CPackConfig.cmake" -B "${WORK_DIR}"
                        ${options}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0 OR NOT EXISTS "${WORK_DIR}/${ARCHIVE}")
  message(FATAL_ERROR "cpack made no ${ARCHIVE} (${result}):\n${output}")
endif()

execute_process(COMMAND "${CMAKE_COMMAND}" -E tar tf "${WORK_DIR}/${ARCHIVE}"
                OUTPUT_VARIABLE listing RESULT_VARIABLE result)
string(REGEX REPLACE "\\.zip$" "" top "${ARCHIVE}")
set(expected README.md LICENSE include/hostprobe/Hostprobe.h include/hostprobe/Forms.h
    lib/cmake/Hostprobe/HostprobeConfig.cmake lib/cmake/Hostprobe/HostprobeConfigVersion.cmake)
foreach(program IN LISTS PROGRAMS)
  list(APPEND expected bin/${program})
endforeach()
foreach(library IN LISTS LIBRARIES)
  list(APPEND expected lib/${library})
endforeach()
set(missing)
foreach(entry IN LISTS expected)
  string(FIND "${listing}" "${top}/${entry}\n" at)
  if(at EQUAL -1)
    list(APPEND missing ${entry})
  endif()
endforeach()
if(missing)
  message(FATAL_ERROR "${ARCHIVE} lacks ${missing}; it holds:\n${listing}")
endif()
message(STATUS "${ARCHIVE} holds:\n${listing}")
