# The release archive: `cpack` in the build tree (or `cmake --build <build>
# --target package`) makes Hostprobe-<version>-win32.zip (win64 for the 64-bit
# build) holding everything `cmake --install` installs.
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(CPACK_SYSTEM_NAME win64)
else()
  set(CPACK_SYSTEM_NAME win32)
endif()
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME Hostprobe)
set(CPACK_PACKAGE_VENDOR "${HOSTPROBE_VENDOR}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Hostprobe: a Windows component that reads facts about the computer, and its demonstration program")
set(CPACK_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-${CPACK_PACKAGE_VERSION}-${CPACK_SYSTEM_NAME})
include(CPack)
