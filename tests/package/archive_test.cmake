# Makes the release archives with cpack, into a folder of their own, and
# checks each against what it must and must not hold: the programs' archive
# (programs, README, changelog, licence, notices, the deployment guide; no
# SDK, no maps), the SDK archive (headers, libraries, hostprobe.dll and its
# import libraries, CMake package, the toolchain files, the guide and examples
# when they exist, and the same documents; no programs) and the symbols
# archive (the link maps of the programs and of hostprobe.dll, licence and
# notices; no programs). The programs in the archive carry no symbols; their
# README names the version, and every link of the guides they carry leads
# somewhere in the archive. Run by ctest as cmake -P, with BUILD_DIR, CONFIG,
# WORK_DIR, PROGRAMS_ARCHIVE, SDK_ARCHIVE, SYMBOLS_ARCHIVE (the expected file
# names), PROGRAMS, LIBRARIES, DLLS, GUIDE, TOOLCHAIN_FILES (file names),
# HAS_EXAMPLES, VERSION and OBJDUMP set, and LINK_CHECKER
# (tests/docs/check_links.sh, run by BASH) where there is a shell.
cmake_minimum_required(VERSION 3.21)
file(REMOVE_RECURSE "${WORK_DIR}")
get_filename_component(cpack "${CMAKE_COMMAND}" DIRECTORY)
set(options)
if(CONFIG)
  set(options -C ${CONFIG})
endif()
execute_process(COMMAND "${cpack}/cpack" --config "${BUILD_DIR}/CPackConfig.cmake" -B "${WORK_DIR}"
                        ${options}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cpack failed (${result}):\n${output}")
endif()

file(GLOB made RELATIVE "${WORK_DIR}" "${WORK_DIR}/*.zip")
list(SORT made)
set(expected_archives ${PROGRAMS_ARCHIVE} ${SDK_ARCHIVE} ${SYMBOLS_ARCHIVE})
list(SORT expected_archives)
if(NOT made STREQUAL expected_archives)
  message(FATAL_ERROR "cpack made \"${made}\", not \"${expected_archives}\":\n${output}")
endif()

set(documents README.md CHANGELOG.md LICENSE THIRD-PARTY-NOTICES.txt)
set(legal LICENSE THIRD-PARTY-NOTICES.txt)

# Each archive: the entries it must hold, and patterns no entry may match.
set(programs_holds ${documents} docs/HostprobeDemo.png docs/deploying.md)
foreach(program IN LISTS PROGRAMS)
  list(APPEND programs_holds bin/${program})
endforeach()
set(programs_never "^include/" "^lib/" "\\.map$" "\\.a$")

set(sdk_holds ${documents} include/hostprobe/Hostprobe.h include/hostprobe/Forms.h
    include/hostprobe/facts.h lib/cmake/Hostprobe/HostprobeConfig.cmake
    lib/cmake/Hostprobe/HostprobeConfigVersion.cmake)
foreach(library IN LISTS LIBRARIES)
  list(APPEND sdk_holds lib/${library})
endforeach()
# hostprobe.dll, the one file in its bin/.
foreach(dll IN LISTS DLLS)
  list(APPEND sdk_holds bin/${dll})
endforeach()
foreach(page IN LISTS GUIDE)
  list(APPEND sdk_holds docs/${page})
endforeach()
foreach(toolchain IN LISTS TOOLCHAIN_FILES)
  list(APPEND sdk_holds toolchains/${toolchain})
endforeach()
if(HAS_EXAMPLES)
  list(APPEND sdk_holds examples/)
endif()
# Neither programs (nor any other file in bin/) nor the libraries' internals
# (their src/ folders).
set(sdk_bin "")
foreach(dll IN LISTS DLLS)
  string(APPEND sdk_bin "|${dll}")
endforeach()
set(sdk_never "^bin/.+" "\\.exe$" "\\.map$" "^src/"
    "/(SystemCalls|WindowClasses|GdiHandles|FormReader|FormFont|FormScroller|FormText|ErrorTexts|Clipboard)\\.h$")

set(symbols_holds ${legal})
foreach(shipped IN LISTS PROGRAMS DLLS)
  list(APPEND symbols_holds bin/${shipped}.map)
endforeach()
set(symbols_never "\\.exe$" "^include/" "^lib/")

set(failures)
foreach(kind programs sdk symbols)
  string(TOUPPER ${kind} upper)
  set(archive "${${upper}_ARCHIVE}")
  execute_process(COMMAND "${CMAKE_COMMAND}" -E tar tf "${WORK_DIR}/${archive}"
                  OUTPUT_VARIABLE listing RESULT_VARIABLE result)
  string(REPLACE "\n" ";" entries "${listing}")
  foreach(entry IN LISTS ${kind}_holds)
    if(NOT entry IN_LIST entries)
      string(APPEND failures "\n${archive} lacks ${entry}")
    endif()
  endforeach()
  foreach(entry IN LISTS entries)
    foreach(pattern IN LISTS ${kind}_never)
      if(kind STREQUAL "sdk" AND entry MATCHES "^bin/(${sdk_bin})$")
        continue()
      endif()
      if(entry MATCHES "${pattern}")
        string(APPEND failures "\n${archive} holds ${entry}, which belongs elsewhere")
      endif()
    endforeach()
  endforeach()
  message(STATUS "${archive} holds:\n${listing}")

  # Its README speaks only of what the archive holds: every file or folder it
  # names by a relative path (a link, or a path in backquotes) is there.
  if("README.md" IN_LIST entries)
    set(unpacked "${WORK_DIR}/readme-${kind}")
    file(MAKE_DIRECTORY "${unpacked}")
    execute_process(COMMAND "${CMAKE_COMMAND}" -E tar xf "${WORK_DIR}/${archive}" README.md
                    WORKING_DIRECTORY "${unpacked}")
    file(READ "${unpacked}/README.md" readme)
    # (A "]" would upset CMake's lists: a link's "](" becomes "LINK(" first.)
    string(REPLACE "](" " LINK(" readme "${readme}")
    string(REPLACE "[" "(" readme "${readme}")
    string(REPLACE "]" ")" readme "${readme}")
    string(REGEX MATCHALL "LINK\\([^)#: ]+" links "${readme}")
    string(REGEX MATCHALL "`[A-Za-z0-9_.-]+/[A-Za-z0-9_./-]*`" quoted "${readme}")
    foreach(reference IN LISTS links quoted)
      string(REGEX REPLACE "^LINK\\(|`" "" path "${reference}")
      if(NOT path IN_LIST entries AND NOT "${path}/" IN_LIST entries)
        string(APPEND failures "\nThe README of ${archive} names ${path}, which it does not hold")
      endif()
    endforeach()
  endif()
endforeach()

# The shipped programs carry no symbols: the maps are what turns an address
# into a function.
set(unpacked "${WORK_DIR}/programs")
file(MAKE_DIRECTORY "${unpacked}")
execute_process(COMMAND "${CMAKE_COMMAND}" -E tar xf "${WORK_DIR}/${PROGRAMS_ARCHIVE}"
                WORKING_DIRECTORY "${unpacked}")
foreach(program IN LISTS PROGRAMS)
  execute_process(COMMAND "${OBJDUMP}" -h -t "${unpacked}/bin/${program}"
                  OUTPUT_VARIABLE dump RESULT_VARIABLE result)
  if(NOT result EQUAL 0 OR dump MATCHES "\\.debug" OR NOT dump MATCHES "SYMBOL TABLE:\nno symbols")
    string(APPEND failures "\n${program} in ${PROGRAMS_ARCHIVE} carries symbols:\n${dump}")
  endif()
endforeach()

file(STRINGS "${unpacked}/README.md" title LIMIT_COUNT 1)
if(NOT title STREQUAL "# Hostprobe ${VERSION}")
  string(APPEND failures "\nThe README of ${PROGRAMS_ARCHIVE} begins \"${title}\", not \"# Hostprobe ${VERSION}\"")
endif()
if(LINK_CHECKER)
  file(GLOB_RECURSE guides RELATIVE "${unpacked}" "${unpacked}/*.md")
  execute_process(COMMAND "${BASH}" "${LINK_CHECKER}" ${guides} WORKING_DIRECTORY "${unpacked}"
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    string(APPEND failures "\nA link in ${PROGRAMS_ARCHIVE} leads nowhere in it:\n${output}")
  endif()
endif()

if(failures)
  message(FATAL_ERROR "The release archives are not as they should be:${failures}")
endif()
