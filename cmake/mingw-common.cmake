# Shared settings for cross-compiling Windows programs with Debian's MinGW-w64
# (posix thread model). The including file sets MINGW_TRIPLE.
set(CMAKE_SYSTEM_NAME Windows)

set(CMAKE_C_COMPILER ${MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# Link the compiler's run-time libraries statically, so each program and DLL
# imports only system DLLs. (A 32-bit DLL linked without them imports
# libgcc_s_dw2-1.dll, which Windows does not have.)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${CMAKE_EXE_LINKER_FLAGS_INIT}")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "${CMAKE_EXE_LINKER_FLAGS_INIT}")

# add_test() runs the test programs through Wine. HOSTPROBE_WINE names the
# loader to use (the test scripts pick the one that works on this machine).
if(DEFINED ENV{HOSTPROBE_WINE})
  set(CMAKE_CROSSCOMPILING_EMULATOR $ENV{HOSTPROBE_WINE})
else()
  set(CMAKE_CROSSCOMPILING_EMULATOR wine)
endif()
