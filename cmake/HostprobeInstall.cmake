# What `cmake --install` puts in place: the programs, the README and the
# licence, and the SDK: the public headers, the static libraries and the CMake
# package Hostprobe, with which another project writes
#   find_package(Hostprobe 1.0 CONFIG REQUIRED)                   # Hostprobe::Hostprobe
#   find_package(Hostprobe 1.0 CONFIG REQUIRED COMPONENTS Forms)  # and Hostprobe::Forms
include(CMakePackageConfigHelpers)

set(HOSTPROBE_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/Hostprobe)

# The programs. A separate symbols file (<program>.debug) stays in the build tree.
if(TARGET HostprobeDemo)
  install(TARGETS HostprobeDemo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
if(TARGET hostprobe_console)
  install(TARGETS hostprobe_console RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

# The component and the core it builds on: the package itself. The forms
# library is a component of the package of its own, in a targets file of its
# own, so a program that uses only the component needs nothing of it.
install(TARGETS hostprobe_core hostprobe EXPORT HostprobeTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(TARGETS hostprobe_forms EXPORT HostprobeFormsTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
# The public headers only: each library's include/hostprobe/. Its internals
# (src/) stay in the tree.
foreach(folder framework/core framework/forms component)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/${folder}/include/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
endforeach()

install(EXPORT HostprobeTargets NAMESPACE Hostprobe:: DESTINATION ${HOSTPROBE_INSTALL_CMAKEDIR})
install(EXPORT HostprobeFormsTargets NAMESPACE Hostprobe::
        DESTINATION ${HOSTPROBE_INSTALL_CMAKEDIR})
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/HostprobeConfig.cmake.in
  ${PROJECT_BINARY_DIR}/HostprobeConfig.cmake INSTALL_DESTINATION ${HOSTPROBE_INSTALL_CMAKEDIR})
# 1.x serves a request for 1.0; a 32-bit package serves only 32-bit builds.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/HostprobeConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/HostprobeConfig.cmake
              ${PROJECT_BINARY_DIR}/HostprobeConfigVersion.cmake
        DESTINATION ${HOSTPROBE_INSTALL_CMAKEDIR})

# The README at the top with the picture it shows, and the licence.
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/docs/HostprobeDemo.png DESTINATION docs)
