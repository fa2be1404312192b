# hostprobe_version_resource(<target> DESCRIPTION <text> [ORIGINAL_FILENAME <file name>])
#
# Gives a program or a DLL a version resource carrying the project's version,
# so Windows shows it in the file's properties: file and product version, the
# product name, the description, the original file name and the copyright.
# ORIGINAL_FILENAME defaults to the target's output name (set it, and a DLL's
# prefix, before the call) with the program's or the DLL's suffix.
set(HOSTPROBE_COPYRIGHT "Copyright (C) 2026 The Hostprobe developers")
set(HOSTPROBE_VENDOR "The Hostprobe developers")

function(hostprobe_version_resource target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "DESCRIPTION;ORIGINAL_FILENAME" "")
  if(arg_UNPARSED_ARGUMENTS OR NOT arg_DESCRIPTION)
    message(FATAL_ERROR "usage: hostprobe_version_resource(<target> DESCRIPTION <text> "
                        "[ORIGINAL_FILENAME <file name>])")
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    set(HOSTPROBE_VR_FILETYPE VFT_APP)
    set(prefix "")
    set(suffix "${CMAKE_EXECUTABLE_SUFFIX}")
  elseif(type STREQUAL "SHARED_LIBRARY")
    set(HOSTPROBE_VR_FILETYPE VFT_DLL)
    get_target_property(prefix ${target} PREFIX)
    if(prefix STREQUAL "prefix-NOTFOUND")
      set(prefix "${CMAKE_SHARED_LIBRARY_PREFIX}")
    endif()
    set(suffix "${CMAKE_SHARED_LIBRARY_SUFFIX}")
  else()
    message(FATAL_ERROR "hostprobe_version_resource: ${target} is neither a program nor a DLL")
  endif()
  if(NOT arg_ORIGINAL_FILENAME)
    get_target_property(name ${target} OUTPUT_NAME)
    if(NOT name)
      set(name ${target})
    endif()
    set(arg_ORIGINAL_FILENAME "${prefix}${name}${suffix}")
  endif()

  # The variables the template names.
  set(HOSTPROBE_VR_DESCRIPTION "${arg_DESCRIPTION}")
  set(HOSTPROBE_VR_ORIGINAL_FILENAME "${arg_ORIGINAL_FILENAME}")
  get_filename_component(HOSTPROBE_VR_INTERNAL_NAME "${arg_ORIGINAL_FILENAME}" NAME_WE)
  set(HOSTPROBE_VR_PRODUCT Hostprobe)
  set(HOSTPROBE_VR_VERSION "${Hostprobe_VERSION}")
  # Four numbers, as the resource holds them: 1.0.0 becomes 1,0,0,0.
  set(numbers ${Hostprobe_VERSION_MAJOR} ${Hostprobe_VERSION_MINOR} ${Hostprobe_VERSION_PATCH}
      ${Hostprobe_VERSION_TWEAK} 0 0 0)
  list(SUBLIST numbers 0 4 numbers)
  list(JOIN numbers "," HOSTPROBE_VR_NUMBERS)
  set(HOSTPROBE_VR_COMPANY "${HOSTPROBE_VENDOR}")
  set(HOSTPROBE_VR_COPYRIGHT "${HOSTPROBE_COPYRIGHT}")

  set(rc "${CMAKE_CURRENT_BINARY_DIR}/${target}_version.rc")
  configure_file("${CMAKE_CURRENT_FUNCTION_LIST_DIR}/VersionInfo.rc.in" "${rc}" @ONLY)
  target_sources(${target} PRIVATE "${rc}")
endfunction()
