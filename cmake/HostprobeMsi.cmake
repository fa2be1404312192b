# The `msi` target: `cmake --build <build> --target msi` makes the Windows
# Installer package of the programs, Hostprobe-<version>-win32.msi (win64
# from the 64-bit build), in the build tree, with wixl (msitools) from
# packaging/Hostprobe.wxs. Left out when wixl is not found.
find_program(HOSTPROBE_WIXL wixl)
if(NOT HOSTPROBE_WIXL OR NOT TARGET HostprobeDemo OR NOT TARGET hostprobe_console)
  return()
endif()

if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(HOSTPROBE_MSI_ARCH x64)
else()
  set(HOSTPROBE_MSI_ARCH x86)
endif()
set(HOSTPROBE_MSI_FILE ${PROJECT_BINARY_DIR}/Hostprobe-${PROJECT_VERSION}-${CPACK_SYSTEM_NAME}.msi)
add_custom_target(msi
  COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${PROJECT_BINARY_DIR} -DCONFIG=$<CONFIG>
          -DVERSION=${PROJECT_VERSION} -DARCH=${HOSTPROBE_MSI_ARCH}
          -DWORK_DIR=${PROJECT_BINARY_DIR}/msi -DOUTPUT=${HOSTPROBE_MSI_FILE}
          -DWIXL=${HOSTPROBE_WIXL} "-DMANUFACTURER=${HOSTPROBE_VENDOR}"
          -P ${PROJECT_SOURCE_DIR}/packaging/msi.cmake
  DEPENDS HostprobeDemo hostprobe_console
  COMMENT "Making ${HOSTPROBE_MSI_FILE}"
  VERBATIM)
