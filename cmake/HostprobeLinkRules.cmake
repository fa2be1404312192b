# Links this tree's programs and DLLs with LLVM's lld, through clang's
# driver, against the very run-time libraries and start-up files that GCC
# links (GCC's crtbegin.o, libstdc++, libgcc, winpthread), where MinGW-w64
# GCC compiles them. (Loaded as CMAKE_USER_MAKE_RULES_OVERRIDE, once the
# platform has set its rules for a language; the top-level CMakeLists.txt
# names it.)
#
# Why: on Windows, GNU ld keeps every function whose unwinding table it keeps,
# so --gc-sections drops only whole object files. The compiler's library
# gives std::string's members as one object file, its unwinding tables and
# all, and a program that calls any of them carries every one. lld drops each
# function that nothing calls. The 32-bit demonstration program, the same
# objects: 307,712 bytes linked by GNU ld, 218,624 by lld.
#
# A MinGW-w64 GCC whose clang and lld are not at hand (not Debian's
# clang-14 and lld-14, which scripts/setup.sh installs) links with GNU ld,
# as it always does.
if(NOT MINGW)
  return()
endif()
foreach(lang C CXX)
  if(NOT CMAKE_${lang}_COMPILER_ID STREQUAL "GNU" OR NOT DEFINED CMAKE_${lang}_LINK_EXECUTABLE)
    continue()
  endif()
  if(lang STREQUAL "C")
    find_program(HOSTPROBE_LINK_DRIVER_C NAMES clang-14 clang DOC "clang's driver, which links C with lld")
  else()
    find_program(HOSTPROBE_LINK_DRIVER_CXX NAMES clang++-14 clang++
                 DOC "clang's driver, which links C++ with lld")
  endif()
  find_program(HOSTPROBE_LLD NAMES ld.lld-14 ld.lld DOC "LLVM's linker")
  if(NOT HOSTPROBE_LINK_DRIVER_${lang} OR NOT HOSTPROBE_LLD)
    message(STATUS "Linking ${lang} with GNU ld: clang or lld not found")
    continue()
  endif()
  # GCC's own folder holds its crtbegin.o (which registers the unwinding
  # tables of 32-bit programs), libstdc++ and libgcc.
  execute_process(COMMAND ${CMAKE_${lang}_COMPILER} -print-file-name=crtbegin.o
                  OUTPUT_VARIABLE crtbegin OUTPUT_STRIP_TRAILING_WHITESPACE)
  get_filename_component(gcc_dir "${crtbegin}" DIRECTORY)
  execute_process(COMMAND ${CMAKE_${lang}_COMPILER} -dumpmachine
                  OUTPUT_VARIABLE triple OUTPUT_STRIP_TRAILING_WHITESPACE)
  get_filename_component(lld_name "${HOSTPROBE_LLD}" NAME)
  string(REGEX REPLACE "^ld\\." "" lld_flavour "${lld_name}")
  # The MinGW-w64 headers' and libraries' root, as the toolchain names it.
  list(GET CMAKE_FIND_ROOT_PATH 0 sysroot)
  if(NOT sysroot)
    set(sysroot "/usr/${triple}")
  endif()
  # -pthread puts winpthread after libstdc++ and libgcc, which need it. The
  # driver links every run-time library statically for -static, and needs no
  # -static-libgcc or -static-libstdc++, which GCC's options add.
  set(driver "${HOSTPROBE_LINK_DRIVER_${lang}} --target=${triple} --sysroot=${sysroot}
              -fuse-ld=${lld_flavour} -pthread -B${gcc_dir} -L${gcc_dir}
              -Wno-unused-command-line-argument")
  string(REGEX REPLACE "[ \n]+" " " driver "${driver}")
  foreach(rule LINK_EXECUTABLE CREATE_SHARED_LIBRARY CREATE_SHARED_MODULE)
    string(REPLACE "<CMAKE_${lang}_COMPILER>" "${driver}" CMAKE_${lang}_${rule}
                   "${CMAKE_${lang}_${rule}}")
  endforeach()
endforeach()
