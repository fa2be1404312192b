#pragma once
// The thread-local variables of the C++ run time linked into a module we ship
// (the exception state of each thread that throws), kept in a TLS slot of the
// module's own (threads/src/ThreadStorage.cpp); a DLL gives them back from its
// DllMain.

namespace hostprobe {

// Makes the calling thread's copies of the run time's thread-local variables
// now, so that throwing and catching on this thread later takes no memory and
// cannot end the process; false when there is no memory for them (a DLL's
// function then fails with an error of its own). In a process whose TLS
// slots are all taken it makes none and answers true.
bool PrepareThreadStorage() noexcept;

// Frees the calling thread's variables: the thread is ending.
void FreeThreadStorage() noexcept;

// Frees every thread's variables and the TLS slot: the DLL is being freed.
void FreeAllThreadStorage() noexcept;

} // namespace hostprobe
