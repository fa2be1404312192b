# In a project that adds this tree with add_subdirectory(), Hostprobe's
# sources compile with the warnings on (-Wall -Wextra) but not as errors, so a
# newer compiler's new warning does not break that project's build; with
# HOSTPROBE_WARNINGS_AS_ERRORS they are errors again. Configures the project
# twice with its compile commands exported and reads them. With MinGW-w64
# GCC, the project's programs on Hostprobe's targets link the run time
# statically as programs on the SDK do, with no -static: read from the link
# commands of the first configure. Run by ctest as cmake -P, with SOURCE_DIR
# (this tree), WORK_DIR, GENERATOR and TOOLCHAIN_FILE set.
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

# The link commands of the programs on the component and on hostprobe.dll:
# -static-libgcc (the C++ one -static-libstdc++ too) and the folder of the
# static winpthread, which holds it; never -static.
set(tree "${WORK_DIR}/OFF")
if(TOOLCHAIN_FILE AND GENERATOR MATCHES "Makefiles")
  if(NOT EXISTS "${tree}/hostprobe-static-runtime/libpthread.a")
    message(FATAL_ERROR "The configure made no folder with the static winpthread")
  endif()
  foreach(row "component_only;-static-libstdc++" "c_facts;")
    list(GET row 0 program)
    list(GET row 1 also)
    set(command)
    foreach(part link.txt linkLibs.rsp)
      file(READ "${tree}/CMakeFiles/${program}.dir/${part}" text)
      string(APPEND command " ${text}")
    endforeach()
    string(REGEX REPLACE "[ \t\r\n]+" " " command "${command}")
    foreach(expected -static-libgcc ${also} "-L\"${tree}/hostprobe-static-runtime\"")
      string(FIND "${command}" " ${expected} " at)
      if(at EQUAL -1)
        message(FATAL_ERROR "${program} is linked without ${expected}:\n${command}")
      endif()
    endforeach()
    if(command MATCHES " -static ")
      message(FATAL_ERROR "${program} is linked with -static:\n${command}")
    endif()
  endforeach()
endif()
