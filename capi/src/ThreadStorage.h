#pragma once
// The thread-local variables of the C++ run time linked into the DLL (the
// exception state of each thread that throws), kept in a TLS slot of the
// DLL's own and given back by DllMain (ThreadStorage.cpp).

namespace hostprobe {

// Frees the calling thread's variables: the thread is ending.
void FreeThreadStorage() noexcept;

// Frees every thread's variables and the TLS slot: the DLL is being freed.
void FreeAllThreadStorage() noexcept;

} // namespace hostprobe
