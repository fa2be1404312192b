# Builds the Windows Installer package of the programs with wixl, from the
# files `cmake --install <build> --component programs` puts in place. Run as
# cmake -P by the build's `msi` target (and by the tests), with
#   BUILD_DIR  the build tree          CONFIG        its configuration, if any
#   VERSION    the product version     ARCH          x86 or x64
#   WORK_DIR   a folder of its own     OUTPUT        the package to write
#   WIXL       the wixl program        MANUFACTURER  the publisher's name
# and optionally STAGE: an install tree of the programs made beforehand, to
# package instead of installing the build's.
cmake_minimum_required(VERSION 3.21)
foreach(variable BUILD_DIR VERSION ARCH WORK_DIR OUTPUT WIXL MANUFACTURER)
  if(NOT ${variable})
    message(FATAL_ERROR "msi.cmake: ${variable} is not set")
  endif()
endforeach()
if(NOT ARCH MATCHES "^(x86|x64)$")
  message(FATAL_ERROR "msi.cmake: ARCH is ${ARCH}, not x86 or x64")
endif()

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
if(STAGE)
  file(COPY "${STAGE}/" DESTINATION "${WORK_DIR}/stage")
else()
  set(config)
  if(CONFIG)
    set(config --config ${CONFIG})
  endif()
  execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --component programs
                          --prefix "${WORK_DIR}/stage" ${config}
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "Installing the programs failed (${result}):\n${output}")
  endif()
endif()
# wixl finds the files it packs relative to the folder it runs in.
file(COPY "${CMAKE_CURRENT_LIST_DIR}/../demo/HostprobeDemo.ico" DESTINATION "${WORK_DIR}")

execute_process(COMMAND "${WIXL}" -a ${ARCH} -D Version=${VERSION} -D Arch=${ARCH}
                        -D "Manufacturer=${MANUFACTURER}" -D Stage=stage
                        -D Icon=HostprobeDemo.ico -o "${OUTPUT}"
                        "${CMAKE_CURRENT_LIST_DIR}/Hostprobe.wxs"
                WORKING_DIRECTORY "${WORK_DIR}"
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0 OR NOT EXISTS "${OUTPUT}")
  message(FATAL_ERROR "wixl made no ${OUTPUT} (${result}):\n${output}")
endif()
message(STATUS "Made ${OUTPUT}")
