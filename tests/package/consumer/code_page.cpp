// Prints the process's ANSI code page, which its manifest sets.
#include <windows.h>

#include <cstdio>

int main() {
    std::printf("%u\n", GetACP());
    return 0;
}
