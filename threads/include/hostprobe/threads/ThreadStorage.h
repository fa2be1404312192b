#pragma once
// The thread-local variables of the C++ run time linked into a module we ship
// (the exception state of each thread that throws), kept in a TLS slot of the
// module's own (threads/src/ThreadStorage.cpp); a DLL gives them back from its
// DllMain.

namespace hostprobe {

// Frees the calling thread's variables: the thread is ending.
void FreeThreadStorage() noexcept;

// Frees every thread's variables and the TLS slot: the DLL is being freed.
void FreeAllThreadStorage() noexcept;

} // namespace hostprobe
