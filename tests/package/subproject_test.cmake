# In a project that adds this tree with add_subdirectory(), Hostprobe's
# sources compile with the warnings on (-Wall -Wextra) but not as errors, so a
# newer compiler's new warning does not break that project's build; with
# HOSTPROBE_WARNINGS_AS_ERRORS they are errors again. Configures the project
# twice with its compile commands exported and reads them. Run by ctest as
# cmake -P, with SOURCE_DIR (this tree), WORK_DIR, GENERATOR and TOOLCHAIN_FILE
# set.
cmake_minimum_required(VERSION 3.21)
file(REMOVE_RECURSE "${WORK_DIR}")

# The compile commands of Hostprobe's own sources in a configured tree.
function(hostprobe_commands tree)
  file(READ "${tree}/compile_commands.json" json)
  string(JSON count LENGTH "${json}")
  math(EXPR last "${count} - 1")
  set(found)
  foreach(index RANGE ${last})
    string(JSON file GET "${json}" ${index} file)
    if(file MATCHES "^${SOURCE_DIR}/(framework|component|capi)/")
      string(JSON command GET "${json}" ${index} command)
      list(APPEND found "${command}")
    endif()
  endforeach()
  if(NOT found)
    message(FATAL_ERROR "No command compiles Hostprobe's sources in ${tree}")
  endif()
  set(commands "${found}" PARENT_SCOPE)
endfunction()

# Warnings as errors: not asked for (the default), then asked for.
foreach(errors OFF ON)
  set(what "HOSTPROBE_WARNINGS_AS_ERRORS ${errors}")
  set(tree "${WORK_DIR}/${errors}")
  set(options -G "${GENERATOR}" -DCMAKE_EXPORT_COMPILE_COMMANDS=ON
      "-DHOSTPROBE_SOURCE_DIR=${SOURCE_DIR}")
  if(TOOLCHAIN_FILE)
    list(APPEND options "-DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN_FILE}")
  endif()
  if(errors)
    list(APPEND options -DHOSTPROBE_WARNINGS_AS_ERRORS=ON) # else: as a project leaves it
  endif()
  execute_process(COMMAND "${CMAKE_COMMAND}" -S "${CMAKE_CURRENT_LIST_DIR}/subproject" -B "${tree}"
                          ${options}
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "The project on Hostprobe does not configure (${what}):\n${output}")
  endif()
  hostprobe_commands("${tree}")
  foreach(command IN LISTS commands)
    if(NOT command MATCHES " -Wall( |$)" OR NOT command MATCHES " -Wextra( |$)")
      message(FATAL_ERROR "Hostprobe's warnings are off (${what}):\n${command}")
    endif()
    if(errors AND NOT command MATCHES " -Werror( |$)")
      message(FATAL_ERROR "Warnings asked to be errors are not:\n${command}")
    elseif(NOT errors AND command MATCHES " -Werror")
      message(FATAL_ERROR "Hostprobe's warnings are errors in another project:\n${command}")
    endif()
  endforeach()
endforeach()
