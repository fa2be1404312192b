# Shared settings for cross-compiling Windows programs with Debian's MinGW-w64
# (posix thread model). The including file sets MINGW_TRIPLE.
#
# The SDK ships these files (its toolchains/ folder), so they say nothing
# about linking: a program links as its toolchain links, and one on the SDK
# links the compiler's run time statically through the package's targets.
# This tree's own programs link it statically too (the top-level
# CMakeLists.txt).
set(CMAKE_SYSTEM_NAME Windows)

set(CMAKE_C_COMPILER ${MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# add_test() runs the test programs through Wine. HOSTPROBE_WINE names the
# loader to use (the test scripts pick the one that works on this machine).
if(DEFINED ENV{HOSTPROBE_WINE})
  set(CMAKE_CROSSCOMPILING_EMULATOR $ENV{HOSTPROBE_WINE})
else()
  set(CMAKE_CROSSCOMPILING_EMULATOR wine)
endif()
