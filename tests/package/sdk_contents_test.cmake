# What the installed SDK holds, read as a program that uses it meets it:
#   - no public header names an internal or test-only part of the libraries
#     (code only: comments may speak of them);
#   - no static library defines a symbol that the compiler's C++ run time
#     (libstdc++ and libsupc++) defines, so linking the SDK changes nothing
#     of that run time in the program: only strong definitions count, not a
#     template's or an inline function's copy (COMDAT), which the linker
#     merges with the run time's;
#   - no two files of lib/ answer to one -l name, as GNU ld searches a folder
#     for it, unless they are import libraries of one DLL (libhostprobe.dll.a
#     and hostprobe.lib, both -lhostprobe: either links the same program).
#     Tried first on fixtures: the old pair (libhostprobe.a, the component,
#     beside libhostprobe.dll.a) and the import libraries of two DLLs fail.
# Run by ctest as cmake -P, with BUILD_DIR, CONFIG, WORK_DIR, NM, OBJDUMP,
# DLLTOOL (which names the DLL of an import library) and CXX (the compiler,
# which names its run-time libraries) set.
cmake_minimum_required(VERSION 3.21)
file(REMOVE_RECURSE "${WORK_DIR}")
set(sdk "${WORK_DIR}/sdk")
set(config)
if(CONFIG)
  set(config --config ${CONFIG})
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${sdk}" ${config}
                        --component sdk
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "Installing the SDK failed (${result}):\n${output}")
endif()
set(failures)

# --- The headers --------------------------------------------------------------
# Names of the libraries' internals (their src/ folders and the internal
# layers, framework/system and facts) and of what only the tests use.
set(internal_names
  InitializedModuleNames InitializedModules SetFormHost ControlsModule StdCtrlsModule
  TitleFromFileName LastResortErrorTextFor ShowLastResortError ShowOneErrorBox MessageParams
  OwnWindowProc SubclassedWindowProc SetMessageErrorHandler
  ReportCurrentException RegisterOwnWindowClass SystemCalls ScopedSystemCalls ComponentFactory
  MeasureTextHeight FontHeight FontName TabOrder PlatformId TReadStatus ReadRegistryText
  RegistryReadMessage TFactReader ReadFact TFactDescription kFacts)
file(GLOB headers "${sdk}/include/hostprobe/*.h")
if(NOT headers)
  message(FATAL_ERROR "The SDK holds no header under include/hostprobe/")
endif()
foreach(header IN LISTS headers)
  get_filename_component(header_name "${header}" NAME)
  file(STRINGS "${header}" lines)
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    string(REGEX REPLACE "//.*" "" code "${line}")
    foreach(name IN LISTS internal_names)
      if(code MATCHES "(^|[^A-Za-z0-9_])${name}([^A-Za-z0-9_]|$)")
        string(APPEND failures "\ninclude/hostprobe/${header_name}:${number}: ${name}")
      endif()
    endforeach()
  endforeach()
endforeach()

# --- The libraries --------------------------------------------------------------
# The symbols `archive` defines as one of `types` (nm's letters), in `symbols`.
function(defined_symbols archive types)
  execute_process(COMMAND "${NM}" -g --defined-only "${archive}" OUTPUT_VARIABLE listing
                  ERROR_QUIET RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${NM} cannot read ${archive}")
  endif()
  string(REGEX MATCHALL "[0-9a-fA-F]+ [${types}] [^\r\n]+" entries "${listing}")
  list(TRANSFORM entries REPLACE "^[0-9a-fA-F]+ [${types}] " "")
  set(symbols ${entries} PARENT_SCOPE)
endfunction()

set(runtime)
foreach(library libstdc++.a libsupc++.a)
  execute_process(COMMAND "${CXX}" -print-file-name=${library} OUTPUT_VARIABLE path
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
    message(FATAL_ERROR "${CXX} names no ${library}: ${path}")
  endif()
  defined_symbols("${path}" "A-Za-z")
  list(APPEND runtime ${symbols})
endforeach()
list(REMOVE_DUPLICATES runtime)

file(GLOB archives "${sdk}/lib/*.a")
if(NOT archives)
  message(FATAL_ERROR "The SDK holds no static library under lib/")
endif()
foreach(archive IN LISTS archives)
  get_filename_component(archive_name "${archive}" NAME)
  defined_symbols("${archive}" "TDBR")
  # A COMDAT section names the one symbol it defines.
  execute_process(COMMAND "${OBJDUMP}" -h "${archive}" OUTPUT_VARIABLE sections ERROR_QUIET)
  string(REGEX MATCHALL "COMDAT [^ )\r\n]+" comdats "${sections}")
  list(TRANSFORM comdats REPLACE "^COMDAT " "")
  set(strong ${symbols})
  if(comdats)
    list(REMOVE_ITEM strong ${comdats})
  endif()
  # Those of the run time's: the strong ones, less those the run time lacks.
  set(foreign ${strong})
  list(REMOVE_ITEM foreign ${runtime})
  set(common ${strong})
  if(foreign)
    list(REMOVE_ITEM common ${foreign})
  endif()
  foreach(symbol IN LISTS common)
    string(APPEND failures "\nlib/${archive_name} defines ${symbol}, which the C++ run time defines")
  endforeach()
  list(LENGTH strong count)
  message(STATUS "lib/${archive_name}: ${count} strong definitions, none of the C++ run time's")
endforeach()

# --- The -l names -----------------------------------------------------------------
# The file names GNU ld tries, in this order, when it searches a folder for
# -l<name> on Windows: a file answers to each <name> it matches.
set(link_name_patterns "lib(.+)\\.dll\\.a" "(.+)\\.dll\\.a" "lib(.+)\\.a" "(.+)\\.lib"
                       "lib(.+)\\.lib" "lib(.+)\\.dll" "(.+)\\.dll")

# The -l names two or more files of `folder` answer to, in `result`, each as
# "-l<name>: <files>", unless those files are import libraries of one DLL.
function(shared_link_names folder result)
  file(GLOB files LIST_DIRECTORIES false RELATIVE "${folder}" "${folder}/*")
  set(names)
  foreach(file IN LISTS files)
    foreach(pattern IN LISTS link_name_patterns)
      if(file MATCHES "^${pattern}$")
        list(APPEND names "${CMAKE_MATCH_1}")
        list(APPEND "files_of_${CMAKE_MATCH_1}" "${file}")
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES names)
  set(shared)
  foreach(name IN LISTS names)
    list(LENGTH "files_of_${name}" count)
    if(count LESS 2)
      continue()
    endif()
    set(dlls)
    foreach(file IN LISTS "files_of_${name}")
      execute_process(COMMAND "${DLLTOOL}" --identify "${folder}/${file}" RESULT_VARIABLE status
                      OUTPUT_VARIABLE dll OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
      if(NOT status EQUAL 0)
        set(dll "${file}, no import library") # a static library: each one counts
      endif()
      list(APPEND dlls "${dll}")
    endforeach()
    list(REMOVE_DUPLICATES dlls)
    list(LENGTH dlls count)
    if(count GREATER 1 OR dlls MATCHES "no import library")
      list(JOIN "files_of_${name}" ", " listed)
      list(APPEND shared "-l${name}: ${listed}")
    endif()
  endforeach()
  set(${result} "${shared}" PARENT_SCOPE)
endfunction()

# The check on fixtures, each a folder of files copied from the SDK or the
# toolchain: {fixture | the -l name it must find shared, or none | file=copied from...}.
execute_process(COMMAND "${CXX}" -print-file-name=libversion.a OUTPUT_VARIABLE other_dll_imports
                OUTPUT_STRIP_TRAILING_WHITESPACE)
set(lib "${sdk}/lib")
set(fixtures
  "the component's old name|hostprobe|libhostprobe.a=${lib}/libhostprobe_component.a|libhostprobe.dll.a=${lib}/libhostprobe.dll.a"
  "import libraries of one DLL|none|libhostprobe.dll.a=${lib}/libhostprobe.dll.a|hostprobe.lib=${lib}/libhostprobe.dll.a"
  "import libraries of two DLLs|hostprobe|libhostprobe.dll.a=${lib}/libhostprobe.dll.a|hostprobe.lib=${other_dll_imports}")
foreach(fixture IN LISTS fixtures)
  string(REPLACE "|" ";" fields "${fixture}")
  list(POP_FRONT fields what expected)
  set(folder "${WORK_DIR}/link-names/${what}")
  file(MAKE_DIRECTORY "${folder}")
  foreach(field IN LISTS fields)
    string(REGEX MATCH "^([^=]+)=(.+)$" pair "${field}")
    file(COPY_FILE "${CMAKE_MATCH_2}" "${folder}/${CMAKE_MATCH_1}")
  endforeach()
  shared_link_names("${folder}" shared)
  list(TRANSFORM shared REPLACE "^-l([^:]+):.*$" "\\1" OUTPUT_VARIABLE found)
  if(NOT found)
    set(found none)
  endif()
  if(NOT found STREQUAL expected)
    string(APPEND failures "\nThe -l name check on ${what} found \"${found}\" shared, not ${expected}")
  endif()
endforeach()

shared_link_names("${lib}" shared)
foreach(entry IN LISTS shared)
  string(APPEND failures "\nTwo files of lib/ answer to one name, ${entry}")
endforeach()
message(STATUS "lib/: no two files answer to one -l name but import libraries of one DLL")

if(failures)
  message(FATAL_ERROR "The installed SDK holds what is not its to hold:${failures}")
endif()
