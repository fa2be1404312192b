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
include("${CMAKE_CURRENT_LIST_DIR}/short_names.cmake")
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

# Runs msibuild's SQL queries on the package, one by one (a query may hold
# a semicolon, which a list of them would split); a failed one removes it.
function(amend_package)
  foreach(index RANGE 1 ${ARGC})
    math(EXPR index "${index} - 1")
    if(index EQUAL ARGC)
      break()
    endif()
    execute_process(COMMAND "${MSIBUILD}" "${OUTPUT}" -q "${ARGV${index}}"
                    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT result EQUAL 0)
      file(REMOVE "${OUTPUT}")
      message(FATAL_ERROR "msibuild could not amend ${OUTPUT} (${result}):\n${ARGV${index}}\n${output}")
    endif()
  endforeach()
endfunction()

# The rows of one of the package's tables, as msiinfo exports them without
# its three header lines: each row after a line feed, its fields separated
# by tabs.
function(package_rows table out)
  execute_process(COMMAND "${MSIINFO}" export "${OUTPUT}" ${table}
                  RESULT_VARIABLE result OUTPUT_VARIABLE rows ERROR_VARIABLE error)
  if(NOT result EQUAL 0)
    file(REMOVE "${OUTPUT}")
    message(FATAL_ERROR "msiinfo cannot read the ${table} table of ${OUTPUT}:\n${error}")
  endif()
  string(REPLACE "\r" "" rows "${rows}")
  foreach(line RANGE 1 3)
    string(FIND "${rows}" "\n" end)
    if(line LESS 3)
      math(EXPR end "${end} + 1")
    endif()
    string(SUBSTRING "${rows}" ${end} -1 rows)
  endforeach()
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

# The public properties an administrator gives on the command line are
# secure: an install that elevates (a standard user's, with a prompt) passes
# only those to the part that installs.
package_rows(Property property_rows)
if(NOT property_rows MATCHES "\nSecureCustomProperties\t([^\n]*)")
  file(REMOVE "${OUTPUT}")
  message(FATAL_ERROR "${OUTPUT} has no SecureCustomProperties:\n${property_rows}")
endif()
set(secure "${CMAKE_MATCH_1};INSTALLDIR;SHORTCUT")
amend_package("UPDATE `Property` SET `Value`='${secure}' WHERE `Property`='SecureCustomProperties'")

# The shortcut's component, only where SHORTCUT is not 0.
package_rows(Component component_rows)
if(NOT component_rows MATCHES "\nStartMenuShortcut\t")
  file(REMOVE "${OUTPUT}")
  message(FATAL_ERROR "${OUTPUT} has no StartMenuShortcut component")
endif()
amend_package("UPDATE `Component` SET `Condition`='SHORTCUT <> \"0\"' WHERE `Component`='StartMenuShortcut'")

# Short names (packaging/short_names.cmake) for every name that is not 8.3,
# unique in its folder: the files' (in their component's folder), the
# folders' (in their parent) and the shortcuts'.
set(folder_of_component)
string(REGEX MATCHALL "\n[^\t\n]*\t[^\t\n]*\t[^\t\n]*" components "${component_rows}")
foreach(row IN LISTS components)
  string(REGEX MATCH "\n([^\t]*)\t[^\t]*\t([^\t]*)" row "${row}")
  set(folder_of_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
endforeach()
set(entries) # table|key column|key|folder|name column|long name
string(REGEX MATCHALL "\n[^\t\n]*\t[^\t\n]*\t[^\t\n]*" files "${file_rows}")
foreach(row IN LISTS files)
  string(REGEX MATCH "\n([^\t]*)\t([^\t]*)\t([^\t]*)" row "${row}")
  list(APPEND entries "File|File|${CMAKE_MATCH_1}|${folder_of_${CMAKE_MATCH_2}}|FileName|${CMAKE_MATCH_3}")
endforeach()
package_rows(Directory directory_rows)
string(REGEX MATCHALL "\n[^\t\n]*\t[^\t\n]+\t[^\t\n]*" folders "${directory_rows}")
foreach(row IN LISTS folders)
  string(REGEX MATCH "\n([^\t]*)\t([^\t]*)\t([^\t]*)" row "${row}")
  if(NOT CMAKE_MATCH_3 STREQUAL ".")
    list(APPEND entries "Directory|Directory|${CMAKE_MATCH_1}|${CMAKE_MATCH_2}|DefaultDir|${CMAKE_MATCH_3}")
  endif()
endforeach()
package_rows(Shortcut shortcut_rows)
string(REGEX MATCHALL "\n[^\t\n]*\t[^\t\n]*\t[^\t\n]*" shortcuts "${shortcut_rows}")
foreach(row IN LISTS shortcuts)
  string(REGEX MATCH "\n([^\t]*)\t([^\t]*)\t([^\t]*)" row "${row}")
  list(APPEND entries "Shortcut|Shortcut|${CMAKE_MATCH_1}|${CMAKE_MATCH_2}|Name|${CMAKE_MATCH_3}")
endforeach()
# The names that are 8.3 already take their place first.
foreach(entry IN LISTS entries)
  string(REPLACE "|" ";" fields "${entry}")
  list(GET fields 3 folder)
  list(GET fields 5 name)
  is_short_name("${name}" short)
  if(short)
    string(TOUPPER "${name}" upper)
    list(APPEND taken_in_${folder} "${upper}")
  endif()
endforeach()
foreach(entry IN LISTS entries)
  string(REPLACE "|" ";" fields "${entry}")
  list(GET fields 0 table)
  list(GET fields 1 key_column)
  list(GET fields 2 key)
  list(GET fields 3 folder)
  list(GET fields 4 name_column)
  list(GET fields 5 name)
  is_short_name("${name}" short)
  if(short OR name MATCHES "[|']")
    continue()
  endif()
  short_name("${name}" taken_in_${folder} short_name)
  amend_package("UPDATE `${table}` SET `${name_column}`='${short_name}|${name}' WHERE `${key_column}`='${key}'")
endforeach()

sign_files("${OUTPUT}")
message(STATUS "Made ${OUTPUT}")
