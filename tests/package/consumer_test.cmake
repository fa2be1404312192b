# Uses the SDK as another project would, twice: installed (the sdk component
# alone, into a folder of its own; it must hold no program) and unpacked from
# the SDK archive. Each time it configures and builds the consumer project
# against it with the same generator, together with the examples the SDK
# ships: the installed SDK with a toolchain file as a MinGW-w64 user writes
# one (nothing about linking; packages found only below its find root, so
# Hostprobe_DIR names the package), the unpacked one with the toolchain file
# the SDK ships. It checks that every program imports only system DLLs (and
# the SDK's hostprobe.dll, and the consumer's own DLL, which one program
# links as -lmine) and runs them with no DLL of the compiler within reach;
# checks that the READMEs', the forms guide's and the C interface guide's
# examples are the shipped ones; and that print_facts, whose manifest the SDK
# made, learns the true Windows version where a program without one does
# not. Then a program that turns the static run time off imports the
# compiler's DLLs (the SDK found through the toolchain's find root), the
# requests the package must turn down, and a link to the forms library that
# no find_package asked for. Run by ctest as cmake -P, with BUILD_DIR,
# CONFIG, WORK_DIR, SOURCE_DIR, GENERATOR, PLATFORM, TOOLCHAIN_FILE (the
# user's, empty when not cross-compiling), EMULATOR, SDK_ARCHIVE (the
# archive's path, made by the archive test), WINDOW_DRIVER (the program that
# works a window), PROJECT_README (the tree's README), OBJDUMP and MAJOR (the
# major version) set.
cmake_minimum_required(VERSION 3.21)
file(REMOVE_RECURSE "${WORK_DIR}")
if(CONFIG)
  set(config --config ${CONFIG})
endif()

# Runs a command; stops with its output when it fails. Leaves the output in `output`.
function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${what} failed (${result}):\n${out}")
  endif()
  set(output "${out}" PARENT_SCOPE)
endfunction()

# The options that find the SDK in `sdk` in one of three ways a user finds
# it, in `options`; when cross-compiling, each with a toolchain file that
# says nothing about linking:
#   DIR        the user's toolchain file, which finds packages only below its
#              find root (CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY): Hostprobe_DIR
#              names the package's folder;
#   FIND_ROOT  the same toolchain file with the SDK appended to
#              CMAKE_FIND_ROOT_PATH (a file of the test's that includes it);
#   SDK        the toolchain file the SDK ships, and CMAKE_PREFIX_PATH.
function(finding_options sdk how)
  set(found_by "-DCMAKE_PREFIX_PATH=${sdk}")
  if(TOOLCHAIN_FILE AND how STREQUAL "DIR")
    set(found_by "-DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN_FILE}"
                 "-DHostprobe_DIR=${sdk}/lib/cmake/Hostprobe")
  elseif(TOOLCHAIN_FILE AND how STREQUAL "FIND_ROOT")
    set(toolchain "${WORK_DIR}/toolchain-with-sdk-root.cmake")
    file(WRITE "${toolchain}" "include(\"${TOOLCHAIN_FILE}\")\n"
                              "list(APPEND CMAKE_FIND_ROOT_PATH \"${sdk}\")\n")
    set(found_by "-DCMAKE_TOOLCHAIN_FILE=${toolchain}")
  elseif(TOOLCHAIN_FILE AND how STREQUAL "SDK")
    file(GLOB toolchain "${sdk}/toolchains/*-w64-mingw32.cmake")
    if(NOT toolchain)
      message(FATAL_ERROR "The SDK in ${sdk} ships no toolchain file")
    endif()
    list(APPEND found_by "-DCMAKE_TOOLCHAIN_FILE=${toolchain}")
  endif()
  set(options ${found_by} -G "${GENERATOR}" -DCMAKE_BUILD_TYPE=${CONFIG}
      "-DHOSTPROBE_EXAMPLES_DIR=${sdk}/examples")
  if(PLATFORM)
    list(APPEND options -A "${PLATFORM}")
  endif()
  set(options "${options}" PARENT_SCOPE)
endfunction()

# Configures one of the projects next to this script against the SDK in `sdk`,
# found as `how` says (finding_options), into WORK_DIR/<name>; further
# arguments go to CMake.
function(configure project sdk name how)
  finding_options("${sdk}" ${how})
  run("Configuring ${project} against ${sdk}" "${CMAKE_COMMAND}" -S "${SOURCE_DIR}/${project}"
      -B "${WORK_DIR}/${name}" ${options} "-DCMAKE_RUNTIME_OUTPUT_DIRECTORY=${WORK_DIR}/${name}/bin"
      ${ARGN})
endfunction()

# Runs a program built into WORK_DIR/<name>/bin (through Wine when
# cross-compiling) with the given arguments; stops when it fails. No DLL of
# the compiler is within reach: Wine looks in the program's folder, the
# system's and WINEPATH, which the run leaves out.
function(run_program name program)
  file(GLOB_RECURSE path "${WORK_DIR}/${name}/bin/${program}.exe")
  if(NOT path)
    message(FATAL_ERROR "${program}.exe was not built")
  endif()
  run("${program}" "${CMAKE_COMMAND}" -E env --unset=WINEPATH ${EMULATOR} ${ARGN} "${path}")
  message(STATUS "${program}:\n${output}")
  set(output "${output}" PARENT_SCOPE)
endfunction()

# The DLLs a program imports, in lower case.
function(imported_dlls program)
  execute_process(COMMAND "${OBJDUMP}" -p "${program}" OUTPUT_VARIABLE dump RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${OBJDUMP} cannot read ${program}")
  endif()
  string(REGEX MATCHALL "DLL Name: [^\r\n]+" names "${dump}")
  list(TRANSFORM names REPLACE "DLL Name: " "")
  list(TRANSFORM names TOLOWER)
  set(dlls ${names} PARENT_SCOPE)
endfunction()

# Every program built into WORK_DIR/<name>/bin imports system DLLs only (and
# hostprobe.dll, which the SDK ships, when it uses the C interface, and the
# consumer's own libmine.dll): the package passed on the static run time to a
# toolchain that asks for none.
set(system_dlls kernel32.dll user32.dll gdi32.dll advapi32.dll msvcrt.dll shell32.dll
                shlwapi.dll hostprobe.dll libmine.dll)
function(check_imports name)
  file(GLOB_RECURSE programs "${WORK_DIR}/${name}/bin/*.exe")
  if(NOT programs)
    message(FATAL_ERROR "No program was built into ${WORK_DIR}/${name}/bin")
  endif()
  set(failures)
  foreach(program IN LISTS programs)
    imported_dlls("${program}")
    foreach(dll IN LISTS dlls)
      if(NOT dll IN_LIST system_dlls)
        string(APPEND failures "\n${program} imports ${dll}")
      endif()
    endforeach()
  endforeach()
  if(failures)
    message(FATAL_ERROR "Programs built on the SDK need more than Windows:${failures}")
  endif()
endfunction()

# `file`'s text appears in `document` as a fenced block of `language`.
function(check_quoted document language file)
  file(READ "${document}" text)
  file(READ "${file}" quoted)
  string(FIND "${text}" "```${language}\n${quoted}```" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${document} does not quote ${file} as it is")
  endif()
endfunction()

# Under Windows 10 (as Wine emulates it for the programs named), print_facts,
# whose manifest hostprobe_add_manifest() made, reports the version the
# system reports (cmd's "ver"); component_only, which has no manifest, gets
# 6.2, build 9200, as Windows 8.1 and later tell every program that does not
# declare them.
function(check_true_version name)
  set(emulated cmd.exe print_facts.exe c_facts.exe component_only.exe)
  foreach(program IN LISTS emulated)
    execute_process(COMMAND ${EMULATOR} reg add "HKCU\\Software\\Wine\\AppDefaults\\${program}"
                            /v Version /t REG_SZ /d win10 /f OUTPUT_QUIET ERROR_QUIET)
  endforeach()
  execute_process(COMMAND ${EMULATOR} cmd /c ver OUTPUT_VARIABLE ver ERROR_QUIET)
  foreach(program print_facts c_facts component_only)
    file(GLOB_RECURSE path "${WORK_DIR}/${name}/bin/${program}.exe")
    execute_process(COMMAND ${EMULATOR} "${path}" OUTPUT_VARIABLE ${program} ERROR_QUIET)
  endforeach()
  foreach(program IN LISTS emulated)
    execute_process(COMMAND ${EMULATOR} reg delete "HKCU\\Software\\Wine\\AppDefaults\\${program}"
                            /f OUTPUT_QUIET ERROR_QUIET)
  endforeach()

  if(NOT ver MATCHES "([0-9]+)\\.([0-9]+)\\.([0-9]+)" OR NOT CMAKE_MATCH_1 EQUAL 10)
    message(FATAL_ERROR "Wine did not emulate Windows 10: ver printed \"${ver}\"")
  endif()
  set(version "${CMAKE_MATCH_1}.${CMAKE_MATCH_2} (${CMAKE_MATCH_3}.)")
  set(expected "Windows NT ${version}")
  string(FIND "${print_facts}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "print_facts does not report \"${expected}\" on Windows 10:\n"
                        "${print_facts}")
  endif()
  # The C example, on hostprobe.dll, has its manifest too.
  string(FIND "${c_facts}" "OSVersion: ${version}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "c_facts does not report \"${version}\" on Windows 10:\n${c_facts}")
  endif()
  string(FIND "${component_only}" "Version: 6.2 (9200.)" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "A program without the manifest was not told 6.2 (9200.):\n"
                        "${component_only}")
  endif()
endfunction()

# Builds the consumer and the examples against `sdk`, found as `how` says
# (finding_options), and runs them; with BRIEF, only the program on the
# component and the examples.
function(consume sdk name how)
  set(brief NO)
  set(programs component_only unicode_program unicode_program_cxx20 own_names own_names_cxx20
               own_headers own_error own_error_cxx20 registry_value)
  if(TOOLCHAIN_FILE)
    list(APPEND programs uses_own_dll) # MinGW-w64's: a DLL linked by its -l name
  endif()
  if("BRIEF" IN_LIST ARGN)
    set(brief YES)
    set(programs component_only registry_value)
  endif()
  # The READMEs' example (the SDK's and the tree's) is the shipped example,
  # word for word, its program and its project; so is the forms guide's.
  foreach(readme "${sdk}/README.md" "${PROJECT_README}")
    check_quoted("${readme}" cpp "${sdk}/examples/print_facts/main.cpp")
    check_quoted("${readme}" cmake "${sdk}/examples/print_facts/CMakeLists.txt")
  endforeach()
  # So are the C interface guide's, the C example's program and project.
  check_quoted("${sdk}/docs/c-interface.md" c "${sdk}/examples/c_facts/main.c")
  check_quoted("${sdk}/docs/c-interface.md" cmake "${sdk}/examples/c_facts/CMakeLists.txt")
  set(hello "${sdk}/examples/hello_form")
  foreach(quoted "cpp;main.cpp" "text;HelloForm.layout" "text;hello_form.rc"
                 "cmake;CMakeLists.txt")
    list(GET quoted 0 language)
    list(GET quoted 1 file)
    check_quoted("${sdk}/docs/forms.md" ${language} "${hello}/${file}")
  endforeach()

  configure(consumer "${sdk}" ${name} ${how} -DHOSTPROBE_CONSUMER_BRIEF=${brief})
  run("Building the consumer against ${sdk}" "${CMAKE_COMMAND}" --build "${WORK_DIR}/${name}"
      ${config} --parallel 4)
  if(OBJDUMP)
    check_imports(${name})
  endif()
  foreach(program IN LISTS programs)
    run_program(${name} ${program})
  endforeach()
  # hostprobe.dll, from C (the example) and from C++: every fact on its line.
  set(dll_programs c_facts)
  if(NOT brief)
    list(APPEND dll_programs facts_from_cxx)
  endif()
  foreach(program IN LISTS dll_programs)
    run_program(${name} ${program})
    if(NOT output MATCHES "^ComputerName: [^\r\n]+\r?\nUserName: .*\nOSPlatform: Windows")
      message(FATAL_ERROR "${program} does not print the facts:\n${output}")
    endif()
  endforeach()
  run_program(${name} print_facts)
  if(NOT output MATCHES "^([^\r\n]*) on ([^\r\n]*)\r?\n")
    message(FATAL_ERROR "print_facts printed no names")
  endif()
  set(greeting "Hello, ${CMAKE_MATCH_1}, on ${CMAKE_MATCH_2}")
  set(computer "${CMAKE_MATCH_2}")
  if(EMULATOR)
    check_true_version(${name})
  endif()
  if(NOT brief)
    run_program(${name} show_computer_name)
    if(NOT output MATCHES "The label shows: ${computer}\r?\n")
      message(FATAL_ERROR "The forms program's label does not show the computer's name")
    endif()
    # The manifest in each DPI setting: the program starts, on UTF-8, and
    # its manifest declares the awareness asked for (per-monitor v2 with the
    # older declarations for older Windows).
    set(per_monitor "dpiAware: true/pm\r?\ndpiAwareness: PerMonitorV2, PerMonitor")
    set(declared_unaware "dpiAware: -\r?\ndpiAwareness: -")
    set(declared_system "dpiAware: true\r?\ndpiAwareness: -")
    set(declared_per_monitor "${per_monitor}")
    set(declared_per_monitor_v2 "${per_monitor}")
    foreach(dpi unaware system per_monitor per_monitor_v2)
      run_program(${name} code_page_${dpi})
      if(NOT output MATCHES "^65001\r?\n")
        message(FATAL_ERROR "code_page_${dpi} runs on code page ${output}, not UTF-8")
      endif()
      if(NOT output MATCHES "\n${declared_${dpi}}\r?\n$")
        message(FATAL_ERROR "code_page_${dpi}'s manifest does not declare\n"
                            "${declared_${dpi}}:\n${output}")
      endif()
    endforeach()
  endif()
  # The window example: its greeting, then its Close button ends it.
  file(GLOB_RECURSE hello "${WORK_DIR}/${name}/bin/hello_form.exe")
  run("hello_form" ${EMULATOR} "${WINDOW_DRIVER}" "${hello}" Hello Close)
  message(STATUS "hello_form's window:\n${output}")
  string(FIND "${output}" "${greeting}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "hello_form does not show \"${greeting}\"")
  endif()
endfunction()

set(installed "${WORK_DIR}/install")
run("Installing" "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${installed}" ${config}
    --component sdk)
file(GLOB_RECURSE programs "${installed}/*.exe")
if(programs)
  message(FATAL_ERROR "The SDK component installed programs: ${programs}")
endif()
consume("${installed}" from_install DIR)

set(unpacked "${WORK_DIR}/unpacked")
file(MAKE_DIRECTORY "${unpacked}")
run("Unpacking ${SDK_ARCHIVE}" "${CMAKE_COMMAND}" -E chdir "${unpacked}"
    "${CMAKE_COMMAND}" -E tar xf "${SDK_ARCHIVE}")
consume("${unpacked}" from_archive SDK BRIEF)

# Turned off, the static run time is the toolchain's again: the program
# imports the compiler's DLLs (which is what check_imports would find). (The
# SDK is found through the toolchain's find root here.)
if(OBJDUMP AND TOOLCHAIN_FILE)
  configure(consumer "${installed}" shared_run_time FIND_ROOT -DHOSTPROBE_CONSUMER_BRIEF=YES
            -DHOSTPROBE_STATIC_RUNTIME=OFF)
  run("Building with the shared run time" "${CMAKE_COMMAND}" --build "${WORK_DIR}/shared_run_time"
      ${config} --target component_only)
  file(GLOB_RECURSE program "${WORK_DIR}/shared_run_time/bin/component_only.exe")
  imported_dlls("${program}")
  if(NOT dlls MATCHES "libstdc\\+\\+|libgcc")
    message(FATAL_ERROR "HOSTPROBE_STATIC_RUNTIME=OFF left the run time static: ${dlls}")
  endif()
endif()

math(EXPR next "${MAJOR} + 1")
math(EXPR previous "${MAJOR} - 1")
# (Found through the find root: a request the package turns down leaves
# Hostprobe_DIR not found for the requests after it, as CMake does.)
configure(requests "${installed}" requests FIND_ROOT -DHOSTPROBE_MAJOR=${MAJOR}
          -DHOSTPROBE_NEXT_MAJOR=${next} -DHOSTPROBE_PREVIOUS_MAJOR=${previous})

# A link to Hostprobe::Forms where no find_package asked for COMPONENTS Forms
# ends the configure with a message that names the targets and the remedy,
# not with CMake's "target was not found"; a target below the folder that
# asked is not named.
finding_options("${installed}" DIR)
execute_process(COMMAND "${CMAKE_COMMAND}" -S "${SOURCE_DIR}/requests" -B "${WORK_DIR}/unasked_forms"
                        ${options} -DHOSTPROBE_MAJOR=${MAJOR} -DHOSTPROBE_UNASKED_FORMS=ON
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
string(REGEX REPLACE "[ \t\r\n]+" " " said "${output}") # CMake wraps its messages
if(result EQUAL 0 OR NOT said MATCHES "COMPONENTS Forms" OR said MATCHES "not found"
   OR NOT said MATCHES "forms_at_top .*links Hostprobe::Forms"
   OR NOT said MATCHES "forms_beside_request .*links Hostprobe::Forms"
   OR said MATCHES "forms_below_request")
  message(FATAL_ERROR "A link to Hostprobe::Forms that no find_package asked for was not named "
                      "as it should be (${result}):\n${output}")
endif()
