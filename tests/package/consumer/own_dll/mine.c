/* A DLL of the consuming project's own: libmine.dll, with its import library
 * libmine.dll.a, which the project's programs link as -lmine. */
__declspec(dllexport) int mine_answer(void) {
    return 42;
}
