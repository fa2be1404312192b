# Uses the SDK as another project would, twice: installed (the sdk component
# alone, into a folder of its own; it must hold no program) and unpacked from
# the SDK archive. Each time it configures and builds the consumer project
# against it with the same generator and toolchain, together with the
# examples the SDK ships, runs every program, checks that the README's
# example is the shipped one; then checks the requests the package must turn
# down. Run by ctest as cmake -P, with BUILD_DIR, CONFIG, WORK_DIR, SOURCE_DIR,
# GENERATOR, PLATFORM, TOOLCHAIN_FILE, EMULATOR, SDK_ARCHIVE (the archive's
# path, made by the archive test), WINDOW_DRIVER (the program that works a
# window), PROJECT_README (the tree's README) and MAJOR (the major version)
# set.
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

# Configures one of the projects next to this script against the SDK in `sdk`,
# into WORK_DIR/<name>; further arguments go to CMake.
function(configure project sdk name)
  set(options ${ARGN} -G "${GENERATOR}" -DCMAKE_BUILD_TYPE=${CONFIG} "-DCMAKE_PREFIX_PATH=${sdk}"
      "-DCMAKE_RUNTIME_OUTPUT_DIRECTORY=${WORK_DIR}/${name}/bin"
      "-DHOSTPROBE_EXAMPLES_DIR=${sdk}/examples")
  if(PLATFORM)
    list(APPEND options -A "${PLATFORM}")
  endif()
  if(TOOLCHAIN_FILE)
    list(APPEND options "-DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN_FILE}")
  endif()
  run("Configuring ${project} against ${sdk}" "${CMAKE_COMMAND}" -S "${SOURCE_DIR}/${project}"
      -B "${WORK_DIR}/${name}" ${options})
endfunction()

# Runs a program built into WORK_DIR/<name>/bin (through Wine when
# cross-compiling) with the given arguments; stops when it fails.
function(run_program name program)
  file(GLOB_RECURSE path "${WORK_DIR}/${name}/bin/${program}.exe")
  if(NOT path)
    message(FATAL_ERROR "${program}.exe was not built")
  endif()
  run("${program}" ${EMULATOR} ${ARGN} "${path}")
  message(STATUS "${program}:\n${output}")
  set(output "${output}" PARENT_SCOPE)
endfunction()

# Builds the consumer and the examples against `sdk` and runs them; with
# BRIEF, only the program on the component and the examples.
function(consume sdk name)
  set(brief NO)
  set(programs component_only unicode_program unicode_program_cxx20 own_names own_names_cxx20
               own_headers registry_value)
  if("BRIEF" IN_LIST ARGN)
    set(brief YES)
    set(programs component_only registry_value)
  endif()
  # The READMEs' example (the SDK's and the tree's) is the shipped example,
  # word for word.
  file(READ "${sdk}/examples/print_facts/main.cpp" example)
  foreach(readme "${sdk}/README.md" "${PROJECT_README}")
    file(READ "${readme}" text)
    string(FIND "${text}" "```cpp\n${example}```" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "The example in ${readme} is not examples/print_facts/main.cpp")
    endif()
  endforeach()

  configure(consumer "${sdk}" ${name} -DHOSTPROBE_CONSUMER_BRIEF=${brief})
  run("Building the consumer against ${sdk}" "${CMAKE_COMMAND}" --build "${WORK_DIR}/${name}"
      ${config} --parallel 4)
  foreach(program IN LISTS programs)
    run_program(${name} ${program})
  endforeach()
  run_program(${name} print_facts)
  if(NOT output MATCHES "^([^\r\n]*) on ([^\r\n]*)\r?\n")
    message(FATAL_ERROR "print_facts printed no names")
  endif()
  set(greeting "Hello, ${CMAKE_MATCH_1}, on ${CMAKE_MATCH_2}")
  set(computer "${CMAKE_MATCH_2}")
  if(NOT brief)
    run_program(${name} show_computer_name)
    if(NOT output MATCHES "The label shows: ${computer}\r?\n")
      message(FATAL_ERROR "The forms program's label does not show the computer's name")
    endif()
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
consume("${installed}" from_install)

set(unpacked "${WORK_DIR}/unpacked")
file(MAKE_DIRECTORY "${unpacked}")
run("Unpacking ${SDK_ARCHIVE}" "${CMAKE_COMMAND}" -E chdir "${unpacked}"
    "${CMAKE_COMMAND}" -E tar xf "${SDK_ARCHIVE}")
consume("${unpacked}" from_archive BRIEF)

math(EXPR next "${MAJOR} + 1")
math(EXPR previous "${MAJOR} - 1")
configure(requests "${installed}" requests -DHOSTPROBE_MAJOR=${MAJOR} -DHOSTPROBE_NEXT_MAJOR=${next}
          -DHOSTPROBE_PREVIOUS_MAJOR=${previous})
