# The release archives: `cpack` in the build tree (or `cmake --build <build>
# --target package`) makes one zip for each install component, named for
# what it holds:
#   Hostprobe-<version>-win32.zip               the programs, for users
#   Hostprobe-SDK-<version>-win32-mingw.zip     the SDK, for developers using
#                                               the same toolchain
#   Hostprobe-<version>-win32-symbols.zip       the link maps of the programs
#                                               and of hostprobe.dll
# (win64 from the 64-bit build; the SDK names the toolchain that built its
# libraries, since a library of one C++ toolchain does not link with another's).
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(CPACK_SYSTEM_NAME win64)
else()
  set(CPACK_SYSTEM_NAME win32)
endif()
if(MINGW)
  set(HOSTPROBE_TOOLCHAIN_NAME mingw)
elseif(MSVC)
  set(HOSTPROBE_TOOLCHAIN_NAME msvc)
else()
  string(TOLOWER "${CMAKE_CXX_COMPILER_ID}" HOSTPROBE_TOOLCHAIN_NAME)
endif()

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME Hostprobe)
set(CPACK_PACKAGE_VENDOR "${HOSTPROBE_VENDOR}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Hostprobe: a Windows component that reads facts about the computer, and its demonstration program")
set(CPACK_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-${CPACK_PACKAGE_VERSION}-${CPACK_SYSTEM_NAME})

set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
# Each archive holds its files at the top, with no folder around them (CPack
# would give all three the same one): Windows' "Extract All" unpacks it into a
# folder of the archive's name.
set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_COMPONENTS_ALL programs sdk symbols)
set(CPACK_ARCHIVE_PROGRAMS_FILE_NAME ${CPACK_PACKAGE_FILE_NAME})
set(CPACK_ARCHIVE_SDK_FILE_NAME
    ${CPACK_PACKAGE_NAME}-SDK-${CPACK_PACKAGE_VERSION}-${CPACK_SYSTEM_NAME}-${HOSTPROBE_TOOLCHAIN_NAME})
set(CPACK_ARCHIVE_SYMBOLS_FILE_NAME ${CPACK_PACKAGE_FILE_NAME}-symbols)
# With a certificate in the environment (scripts/sign.sh), the programs and
# hostprobe.dll are signed where cpack stages them, before it packs them.
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/packaging/sign_staged.cmake)
set(CPACK_HOSTPROBE_SIGN_SCRIPT ${PROJECT_SOURCE_DIR}/scripts/sign.sh)
include(CPack)
