# What `cmake --install` puts in place, in three install components:
#   programs  the two programs, the README, the changelog, the licence, the
#             third-party notices and the deployment guide: what a user runs;
#   sdk       the public headers, the static libraries, hostprobe.dll and
#             its import libraries, the CMake package Hostprobe, the
#             toolchain files it is built with, and the guide and examples
#             when the tree has them,
#             with a README of its own and the same changelog, licence and
#             notices: what a developer builds against;
#   symbols   the link maps of the programs and of hostprobe.dll, which
#             turn an address in the "Application Error" box (or in a crash
#             report of a program that loaded the DLL) back into a
#             function. Only on request
#             (`--component symbols`): a plain `cmake --install` leaves them out.
# `cmake --install <build> --component <name>` installs one of them.
#
# Another project uses the SDK with
#   find_package(Hostprobe 3.0 CONFIG REQUIRED)                   # Hostprobe::Hostprobe, ::Facts
#   find_package(Hostprobe 3.0 CONFIG REQUIRED COMPONENTS Forms)  # and Hostprobe::Forms
include(CMakePackageConfigHelpers)

set(HOSTPROBE_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/Hostprobe)

# Files every component carries. The notices list the licences of the
# run-time libraries linked into the programs.
set(HOSTPROBE_LEGAL_FILES ${PROJECT_SOURCE_DIR}/LICENSE
                          ${PROJECT_SOURCE_DIR}/THIRD-PARTY-NOTICES.txt)

# The programs. They carry no symbols, nor does hostprobe.dll (in the SDK,
# below): the linker's map of each goes to the symbols component.
foreach(program HostprobeDemo hostprobe_console)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT programs)
  endif()
endforeach()
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  foreach(shipped HostprobeDemo hostprobe_console hostprobe_capi)
    if(TARGET ${shipped})
      install(FILES $<TARGET_FILE:${shipped}>.map DESTINATION ${CMAKE_INSTALL_BINDIR}
              COMPONENT symbols EXCLUDE_FROM_ALL)
    endif()
  endforeach()
endif()
# Each carries a README of its own, which speaks only of what it holds (the
# tree's README speaks of the tree); the programs' names the version.
# Installed together, the SDK's comes last.
configure_file(${PROJECT_SOURCE_DIR}/packaging/README-programs.md
               ${PROJECT_BINARY_DIR}/packaging/README-programs.md @ONLY)
set(HOSTPROBE_README_programs ${PROJECT_BINARY_DIR}/packaging/README-programs.md)
set(HOSTPROBE_README_sdk ${PROJECT_SOURCE_DIR}/packaging/README-sdk.md)
foreach(component programs sdk)
  install(FILES ${HOSTPROBE_README_${component}} DESTINATION . RENAME README.md COMPONENT ${component})
  install(FILES ${PROJECT_SOURCE_DIR}/CHANGELOG.md ${HOSTPROBE_LEGAL_FILES} DESTINATION .
          COMPONENT ${component})
endforeach()
# The picture the users' README shows, and the guide for administrators.
install(FILES ${PROJECT_SOURCE_DIR}/docs/HostprobeDemo.png ${PROJECT_SOURCE_DIR}/docs/deploying.md
        DESTINATION docs COMPONENT programs)
install(FILES ${HOSTPROBE_LEGAL_FILES} DESTINATION . COMPONENT symbols EXCLUDE_FROM_ALL)

# The SDK. (An install rule that names no component belongs to it too: see
# CMAKE_INSTALL_DEFAULT_COMPONENT_NAME in CMakeLists.txt.)
# The component and the core it builds on: the package itself. The forms
# library is a component of the package of its own, in a targets file of its
# own, so a program that uses only the component needs nothing of it.
install(TARGETS hostprobe_core hostprobe EXPORT HostprobeTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT sdk)
# hostprobe.dll, with its C header, in the same package (Hostprobe::Facts):
# the DLL in bin/, its import libraries in lib/, libhostprobe.dll.a for
# MinGW-w64 and hostprobe.lib for Visual Studio.
install(TARGETS hostprobe_capi EXPORT HostprobeTargets
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT sdk
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT sdk)
get_target_property(HOSTPROBE_MSVC_IMPLIB hostprobe_capi HOSTPROBE_MSVC_IMPLIB)
if(HOSTPROBE_MSVC_IMPLIB)
  install(FILES ${HOSTPROBE_MSVC_IMPLIB} DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT sdk)
endif()
install(TARGETS hostprobe_forms EXPORT HostprobeFormsTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT sdk)
# The public headers only: each library's include/hostprobe/. Its internals
# (src/) stay in the tree.
foreach(folder framework/core framework/forms component capi)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/${folder}/include/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
          COMPONENT sdk)
endforeach()

install(EXPORT HostprobeTargets NAMESPACE Hostprobe:: DESTINATION ${HOSTPROBE_INSTALL_CMAKEDIR}
        COMPONENT sdk)
install(EXPORT HostprobeFormsTargets NAMESPACE Hostprobe::
        DESTINATION ${HOSTPROBE_INSTALL_CMAKEDIR} COMPONENT sdk)
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/HostprobeConfig.cmake.in
  ${PROJECT_BINARY_DIR}/HostprobeConfig.cmake INSTALL_DESTINATION ${HOSTPROBE_INSTALL_CMAKEDIR})
# 3.x serves a request for 3.0; a 32-bit package serves only 32-bit builds.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/HostprobeConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/HostprobeConfig.cmake
              ${PROJECT_BINARY_DIR}/HostprobeConfigVersion.cmake
              ${CMAKE_CURRENT_LIST_DIR}/HostprobeManifest.cmake
              ${CMAKE_CURRENT_LIST_DIR}/HostprobeStaticRuntime.cmake
              ${CMAKE_CURRENT_LIST_DIR}/HostprobeComponentCheck.cmake
        DESTINATION ${HOSTPROBE_INSTALL_CMAKEDIR} COMPONENT sdk)

# The toolchain files the SDK is built with, for its architecture, in
# toolchains/: the system, the compilers (MinGW-w64 GCC, posix thread model),
# the find roots and the emulator; nothing about linking. A program on the SDK
# may be built with them.
set(HOSTPROBE_SDK_TOOLCHAIN_FILES)
if(MINGW AND CMAKE_CROSSCOMPILING)
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(HOSTPROBE_SDK_TOOLCHAIN_FILES x86_64-w64-mingw32.cmake mingw-common.cmake)
  else()
    set(HOSTPROBE_SDK_TOOLCHAIN_FILES i686-w64-mingw32.cmake mingw-common.cmake)
  endif()
  list(TRANSFORM HOSTPROBE_SDK_TOOLCHAIN_FILES PREPEND ${PROJECT_SOURCE_DIR}/cmake/
       OUTPUT_VARIABLE toolchain_files)
  install(FILES ${toolchain_files} DESTINATION toolchains COMPONENT sdk)
endif()

# The libraries' guides and the examples (examples/), when the tree has them.
# The other guides (building, deploying, releasing...) speak of this tree or
# of the programs, not of the SDK.
set(HOSTPROBE_GUIDE_FILES)
foreach(page core component forms c-interface)
  if(EXISTS ${PROJECT_SOURCE_DIR}/docs/${page}.md)
    list(APPEND HOSTPROBE_GUIDE_FILES ${PROJECT_SOURCE_DIR}/docs/${page}.md)
  endif()
endforeach()
if(HOSTPROBE_GUIDE_FILES)
  install(FILES ${HOSTPROBE_GUIDE_FILES} DESTINATION docs COMPONENT sdk)
endif()
if(IS_DIRECTORY ${PROJECT_SOURCE_DIR}/examples)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/ DESTINATION examples COMPONENT sdk)
endif()
