# 64-bit Windows (x64): the same sources, for hosts whose Wine cannot start
# 32-bit programs (a Linux kernel without 32-bit ELF support).
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(MINGW_TRIPLE x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
