# Shared settings for building the same Windows programs with Debian's clang
# (clang-14) as a second compiler, against the MinGW-w64 headers and
# libraries and GCC's libstdc++ (posix thread model), so the programs link
# the run-time libraries the GCC builds link. The including file sets
# MINGW_TRIPLE.
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)

set(CMAKE_C_COMPILER clang-14)
set(CMAKE_CXX_COMPILER clang++-14)
set(CMAKE_C_COMPILER_TARGET ${MINGW_TRIPLE})
set(CMAKE_CXX_COMPILER_TARGET ${MINGW_TRIPLE})
set(CMAKE_AR ${MINGW_TRIPLE}-ar)
set(CMAKE_RANLIB ${MINGW_TRIPLE}-ranlib)

# clang does not find GCC's folder for this target (its name, 12-posix, is
# no version to clang): its C++ headers and libraries are named here. The
# sysroot keeps the host's /usr/include out of the search.
file(GLOB HOSTPROBE_MINGW_GCC_DIRS LIST_DIRECTORIES true /usr/lib/gcc/${MINGW_TRIPLE}/*-posix)
list(SORT HOSTPROBE_MINGW_GCC_DIRS COMPARE NATURAL ORDER DESCENDING)
list(GET HOSTPROBE_MINGW_GCC_DIRS 0 HOSTPROBE_MINGW_GCC_DIR)
set(CMAKE_C_FLAGS_INIT "--sysroot=/usr/${MINGW_TRIPLE}")
set(CMAKE_CXX_FLAGS_INIT "--sysroot=/usr/${MINGW_TRIPLE}")
foreach(folder c++ c++/${MINGW_TRIPLE} c++/backward)
  string(APPEND CMAKE_CXX_FLAGS_INIT " -isystem ${HOSTPROBE_MINGW_GCC_DIR}/include/${folder}")
endforeach()

# Linking: clang's driver with LLVM's linker. -pthread puts the posix threads
# library, which GCC's libstdc++ and libgcc need, after them. (GNU ld links
# the same objects, but warns once for each standard exception class whose
# type information clang emits in a form GNU ld compares by size: hundreds of
# lines a build.)
# -B takes GCC's own crtbegin.o and crtend.o, not MinGW-w64's: on 32-bit x86,
# where exceptions unwind by DWARF tables, GCC's register the program's tables
# with the unwinder; with MinGW-w64's, every throw ends in terminate().
set(HOSTPROBE_CLANG_LINK_FLAGS
    "-fuse-ld=lld-14 -pthread -B${HOSTPROBE_MINGW_GCC_DIR} -L${HOSTPROBE_MINGW_GCC_DIR}")
# -static links every run-time library statically, as -static-libgcc and
# -static-libstdc++ do for GCC (clang takes those as unused arguments).
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static ${HOSTPROBE_CLANG_LINK_FLAGS}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${HOSTPROBE_CLANG_LINK_FLAGS}")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "${HOSTPROBE_CLANG_LINK_FLAGS}")
