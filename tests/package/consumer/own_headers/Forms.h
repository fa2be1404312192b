#pragma once
// The program's own Forms.h, with nothing the library's Forms.h declares.
inline int FormCount() {
    return 0;
}
