// hostprobe.dll's entry point: it gives back what the C++ run time linked
// into it took for a thread when the thread ends, and all it took when a host
// frees the DLL, so that a host may load and free it any number of times.
// The run time's thread-local variables and locks are our own (threads/).
#include <hostprobe/threads/ThreadStorage.h>

#include <windows.h>

namespace __gnu_cxx { // NOLINT(bugprone-reserved-identifier): libstdc++'s
// Frees the memory libstdc++ takes when the DLL is loaded, for exceptions
// thrown when no other memory is left (tens of kilobytes); nothing else
// frees it.
void __freeres() noexcept; // NOLINT(bugprone-reserved-identifier)
} // namespace __gnu_cxx

extern "C" BOOL WINAPI DllMain(HINSTANCE /*dll*/, DWORD reason, LPVOID reserved) {
    switch (reason) {
    case DLL_THREAD_DETACH:
        hostprobe::FreeThreadStorage();
        break;
    case DLL_PROCESS_DETACH:
        // Only when a host frees the DLL: when the process ends (`reserved`
        // is set), its other threads are gone, perhaps in the middle of a
        // lock, and Windows takes everything back.
        if (!reserved) {
            hostprobe::FreeAllThreadStorage();
            __gnu_cxx::__freeres();
        }
        break;
    default:
        break;
    }
    return TRUE;
}
