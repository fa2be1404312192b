# Builds the Windows Installer package of the programs with wixl, from the
# files `cmake --install <build> --component programs` puts in place. Run as
# cmake -P by the build's `msi` target (and by the tests), with
#   BUILD_DIR  the build tree          CONFIG        its configuration, if any
#   VERSION    the product version     ARCH          x86 or x64
#   WORK_DIR   a folder of its own     OUTPUT        the package to write
#   WIXL       the wixl program        MANUFACTURER  the publisher's name
# and optionally STAGE: an install tree of the programs made beforehand, to
# package instead of installing the build's, and MSIBUILD and MSIINFO (the
# msitools programs, found on the PATH when not given), with which it then
# amends what wixl cannot write (see Hostprobe.wxs).
#
# With a certificate in the environment (HOSTPROBE_SIGN_PFX and the rest, see
# scripts/sign.sh) the programs are signed in the folder they are packed
# from, and the package once it is made; the build's own programs stay as
# they are.
cmake_minimum_required(VERSION 3.21)
include("${CMAKE_CURRENT_LIST_DIR}/version_resource.cmake")
foreach(variable BUILD_DIR VERSION ARCH WORK_DIR OUTPUT WIXL MANUFACTURER)
  if(NOT ${variable})
    message(FATAL_ERROR "msi.cmake: ${variable} is not set")
  endif()
endforeach()
foreach(tool MSIBUILD MSIINFO)
  if(NOT ${tool})
    string(TOLOWER ${tool} name)
    find_program(${tool} ${name})
    if(NOT ${tool})
      message(FATAL_ERROR "msi.cmake: ${name} (msitools) is not found")
    endif()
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
# Signs files in place with scripts/sign.sh, when a certificate is given.
function(sign_files)
  if("$ENV{HOSTPROBE_SIGN_PFX}" STREQUAL "")
    return()
  endif()
  find_program(BASH bash REQUIRED)
  execute_process(COMMAND "${BASH}" "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../scripts/sign.sh" ${ARGN}
                  RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    file(REMOVE "${OUTPUT}")
    message(FATAL_ERROR "Signing ${ARGN} failed (${result})")
  endif()
endfunction()
file(GLOB staged_programs "${WORK_DIR}/stage/bin/*.exe")
sign_files(${staged_programs})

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

# Runs msibuild's SQL queries on the package; a failed one removes it.
function(amend_package)
  set(queries)
  foreach(query IN LISTS ARGN)
    list(APPEND queries -q "${query}")
  endforeach()
  execute_process(COMMAND "${MSIBUILD}" "${OUTPUT}" ${queries}
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    file(REMOVE "${OUTPUT}")
    message(FATAL_ERROR "msibuild could not amend ${OUTPUT} (${result}):\n${ARGN}\n${output}")
  endif()
endfunction()

# The rows of one of the package's tables, as msiinfo exports them.
function(package_rows table out)
  execute_process(COMMAND "${MSIINFO}" export "${OUTPUT}" ${table}
                  RESULT_VARIABLE result OUTPUT_VARIABLE rows ERROR_VARIABLE error)
  if(NOT result EQUAL 0)
    file(REMOVE "${OUTPUT}")
    message(FATAL_ERROR "msiinfo cannot read the ${table} table of ${OUTPUT}:\n${error}")
  endif()
  string(REPLACE "\r" "" rows "${rows}")
  set(${out} "${rows}" PARENT_SCOPE)
endfunction()

# An upgrade also replaces an installed build of this same version: the
# upgrade row gets "maximum version included" (512) beside "migrate feature
# states" (1). The column is part of the table's key, which msibuild cannot
# update, so the row is written anew.
package_rows(Upgrade upgrade_rows)
string(REPLACE "." "[.]" version_pattern "${VERSION}")
string(REGEX MATCH "\n(\{[-0-9A-F]+\})\t\t${version_pattern}\t\t1\t\tWIX_UPGRADE_DETECTED(\n|$)" row
       "${upgrade_rows}")
if(NOT row)
  file(REMOVE "${OUTPUT}")
  message(FATAL_ERROR "wixl wrote an upgrade row other than expected:\n${upgrade_rows}")
endif()
amend_package(
  "DELETE FROM `Upgrade` WHERE `ActionProperty`='WIX_UPGRADE_DETECTED'"
  "INSERT INTO `Upgrade` (`UpgradeCode`, `VersionMax`, `Attributes`, `ActionProperty`) VALUES ('${CMAKE_MATCH_1}', '${VERSION}', 513, 'WIX_UPGRADE_DETECTED')")

# Each program's version and language, from its version resource, as Windows
# Installer's file-versioning rules need them; a versioned file has no hash.
package_rows(File file_rows)
file(GLOB programs "${WORK_DIR}/stage/bin/*.exe")
foreach(program IN LISTS programs)
  get_filename_component(name "${program}" NAME)
  read_version_resource("${program}" file_version language)
  if(NOT file_version)
    continue()
  endif()
  string(REPLACE "." "[.]" name_pattern "${name}")
  if(NOT file_rows MATCHES "\n${name_pattern}\t")
    file(REMOVE "${OUTPUT}")
    message(FATAL_ERROR "${OUTPUT} has no File row named ${name}")
  endif()
  amend_package(
    "UPDATE `File` SET `Version`='${file_version}', `Language`='${language}' WHERE `File`='${name}'"
    "DELETE FROM `MsiFileHash` WHERE `File_`='${name}'")
endforeach()
sign_files("${OUTPUT}")
message(STATUS "Made ${OUTPUT}")
