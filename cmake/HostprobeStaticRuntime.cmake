# How a program on Hostprobe's libraries links the compiler's run-time
# libraries statically, so that it imports no DLL of MinGW-w64's, without
# -static on its whole link: -static makes the linker take every -l library
# as a static archive, and a DLL of the program's own, linked through its
# import library (-lmine, libmine.dll.a), would no longer be found. The
# package (HostprobeConfig.cmake) and, in a project that adds this tree with
# add_subdirectory(), the libraries' own targets use it.
#
#   hostprobe_link_runtime_statically(<target>)
#
# gives every program and DLL linked with <target>, when GCC links it:
#   - -static-libgcc, and for C++ -static-libstdc++: those two libraries
#     static, nothing else;
#   - winpthread, the posix threads library both of them need, static too.
#     GCC has no option for it: its driver adds -lpthread after libstdc++
#     and libgcc, and GNU ld finds the import library libpthread.dll.a in the
#     toolchain's folder first. So a folder of the build tree holds a copy of
#     the toolchain's static winpthread under the names libpthread.a and
#     libwinpthread.a, and nothing else, and is added to the link's folders.
#     A program's own -L folders come before the driver's, so -lpthread finds
#     the copy there (-lwinpthread too, so a program that names it links the
#     same one copy), and every other -l name is found as the toolchain finds
#     it.
# With another compiler it adds nothing.
include_guard(GLOBAL)

# The folder that holds the static winpthread of the project's GNU compiler,
# made when missing; empty when there is none (no GNU compiler, or a
# toolchain without a static winpthread).
function(_hostprobe_static_winpthread_folder result)
  set(${result} "" PARENT_SCOPE)
  get_property(languages GLOBAL PROPERTY ENABLED_LANGUAGES)
  if("CXX" IN_LIST languages AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    set(compiler "${CMAKE_CXX_COMPILER}")
  elseif("C" IN_LIST languages AND CMAKE_C_COMPILER_ID STREQUAL "GNU")
    set(compiler "${CMAKE_C_COMPILER}")
  else()
    return()
  endif()
  execute_process(COMMAND "${compiler}" -print-file-name=libwinpthread.a
                  OUTPUT_VARIABLE archive OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(NOT IS_ABSOLUTE "${archive}" OR NOT EXISTS "${archive}")
    return()
  endif()
  set(folder "${CMAKE_BINARY_DIR}/hostprobe-static-runtime")
  file(MAKE_DIRECTORY "${folder}")
  foreach(name libpthread.a libwinpthread.a)
    file(COPY_FILE "${archive}" "${folder}/${name}" ONLY_IF_DIFFERENT)
  endforeach()
  set(${result} "${folder}" PARENT_SCOPE)
endfunction()

function(hostprobe_link_runtime_statically target)
  get_target_property(linked ${target} HOSTPROBE_STATIC_RUNTIME_LINKED)
  if(linked OR MSVC)
    return()
  endif()
  set_property(TARGET ${target} PROPERTY HOSTPROBE_STATIC_RUNTIME_LINKED TRUE)
  # (One option a generator expression: no ";" inside one.)
  set(options "$<$<OR:$<LINK_LANG_AND_ID:C,GNU>,$<LINK_LANG_AND_ID:CXX,GNU>>:-static-libgcc>"
              "$<$<LINK_LANG_AND_ID:CXX,GNU>:-static-libstdc++>")
  _hostprobe_static_winpthread_folder(folder)
  get_target_property(imported ${target} IMPORTED)
  if(imported)
    set_property(TARGET ${target} APPEND PROPERTY INTERFACE_LINK_OPTIONS ${options})
    if(folder)
      set_property(TARGET ${target} APPEND PROPERTY INTERFACE_LINK_DIRECTORIES "${folder}")
    endif()
  else()
    # The tree's own target: for the programs of the project that builds
    # it. The installed package does its own (the folder is the user's).
    foreach(option IN LISTS options)
      target_link_options(${target} INTERFACE "$<BUILD_INTERFACE:${option}>")
    endforeach()
    if(folder)
      target_link_directories(${target} INTERFACE "$<BUILD_INTERFACE:${folder}>")
    endif()
  endif()
endfunction()
