# A target of the project that links a component's target which no
# find_package(Hostprobe) asked for (Hostprobe::Forms without COMPONENTS
# Forms) would end the configure with CMake's own "the target was not found",
# which names no remedy. Checked once, at the end of the configure, when
# every target and its links are known: such a link then ends it with a
# message naming COMPONENTS. (A target named Hostprobe::Forms that only
# explains would stand in the way of a later find_package that asks for the
# component, and make `if(TARGET Hostprobe::Forms)` true.)
#
# Included by HostprobeConfig.cmake at each find_package; scheduled at the
# first.
include_guard(GLOBAL)

# Whether `name`, an imported target, can be seen from `directory`: made
# there, in a folder above it, or global.
function(_hostprobe_target_visible name directory result)
  set(${result} TRUE PARENT_SCOPE)
  if(TARGET ${name}) # global, or made at the top
    return()
  endif()
  while(directory)
    get_property(imported DIRECTORY "${directory}" PROPERTY IMPORTED_TARGETS)
    if(name IN_LIST imported)
      return()
    endif()
    get_property(directory DIRECTORY "${directory}" PROPERTY PARENT_DIRECTORY)
  endwhile()
  set(${result} FALSE PARENT_SCOPE)
endfunction()

function(_hostprobe_check_component_links)
  set(components Forms)
  set(failures)
  set(asked)
  set(directories "${CMAKE_SOURCE_DIR}")
  while(directories)
    list(POP_FRONT directories directory)
    get_property(subdirectories DIRECTORY "${directory}" PROPERTY SUBDIRECTORIES)
    list(APPEND directories ${subdirectories})
    get_property(targets DIRECTORY "${directory}" PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_property(links TARGET ${target} PROPERTY LINK_LIBRARIES)
      get_property(interface_links TARGET ${target} PROPERTY INTERFACE_LINK_LIBRARIES)
      foreach(component IN LISTS components)
        set(name Hostprobe::${component})
        if("${links};${interface_links}" MATCHES "(^|[^A-Za-z0-9_:])${name}([^A-Za-z0-9_]|$)")
          _hostprobe_target_visible(${name} "${directory}" visible)
          if(NOT visible)
            string(APPEND failures "\n  ${target} (in ${directory}) links ${name}")
            list(APPEND asked ${component})
          endif()
        endif()
      endforeach()
    endforeach()
  endwhile()
  if(failures)
    list(REMOVE_DUPLICATES asked)
    list(JOIN asked " " asked)
    message(FATAL_ERROR
      "A target links a target of a Hostprobe component that no find_package(Hostprobe) in its "
      "folder or above it asked for:${failures}\n"
      "Ask for the component there: find_package(Hostprobe <version> CONFIG REQUIRED "
      "COMPONENTS ${asked}).")
  endif()
endfunction()

# (IMPORTED_TARGETS, which tells where a target can be seen, is CMake 3.21's.)
if(NOT CMAKE_VERSION VERSION_LESS 3.21)
  cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL _hostprobe_check_component_links)
endif()
