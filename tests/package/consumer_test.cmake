# Uses the SDK as another project would: installs this build's sdk component
# alone into a folder of its own (it must hold no program), configures, builds
# and runs the consumer project against it with the same generator and
# toolchain, and checks the requests the package must turn down. Run by ctest
# as cmake -P, with BUILD_DIR, CONFIG, WORK_DIR, SOURCE_DIR, GENERATOR,
# PLATFORM, TOOLCHAIN_FILE and EMULATOR set.
file(REMOVE_RECURSE "${WORK_DIR}")
set(prefix "${WORK_DIR}/install")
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

# Configures one of the projects next to this script against the installed package.
function(configure project)
  set(options -G "${GENERATOR}" -DCMAKE_BUILD_TYPE=${CONFIG} "-DCMAKE_PREFIX_PATH=${prefix}"
      "-DCMAKE_RUNTIME_OUTPUT_DIRECTORY=${WORK_DIR}/${project}/bin")
  if(PLATFORM)
    list(APPEND options -A "${PLATFORM}")
  endif()
  if(TOOLCHAIN_FILE)
    list(APPEND options "-DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN_FILE}")
  endif()
  run("Configuring ${project}" "${CMAKE_COMMAND}" -S "${SOURCE_DIR}/${project}"
      -B "${WORK_DIR}/${project}" ${options})
endfunction()

# Runs a program of the consumer (through Wine when cross-compiling).
function(run_consumer program)
  file(GLOB_RECURSE path "${WORK_DIR}/consumer/bin/${program}.exe")
  if(NOT path)
    message(FATAL_ERROR "${program}.exe was not built")
  endif()
  run("${program}" ${EMULATOR} "${path}")
  message(STATUS "${program}:\n${output}")
  set(output "${output}" PARENT_SCOPE)
endfunction()

run("Installing" "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}" ${config}
    --component sdk)
file(GLOB_RECURSE programs "${prefix}/*.exe")
if(programs)
  message(FATAL_ERROR "The SDK component installed programs: ${programs}")
endif()

configure(consumer)
run("Building the consumer" "${CMAKE_COMMAND}" --build "${WORK_DIR}/consumer" ${config})
run_consumer(print_facts)
string(REGEX MATCH "Computer: ([^\r\n]*)" line "${output}")
set(computer "${CMAKE_MATCH_1}")
run_consumer(show_computer_name)
if(NOT output MATCHES "The label shows: ([^\r\n]*)" OR NOT CMAKE_MATCH_1 STREQUAL computer)
  message(FATAL_ERROR "The forms program's label does not show the computer name \"${computer}\"")
endif()

configure(requests)
