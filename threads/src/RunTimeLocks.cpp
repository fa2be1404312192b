// The locks the C++ run time linked into a module we ship takes, on
// Windows' own slim locks. libstdc++ and libgcc, built for the posix thread
// model, take them from the posix threads library: the guard of every
// function-local static (__cxa_guard_*), the unwinder's once-flags and mutex
// on 32-bit x86 (taken each time a DLL is loaded), and the mutex of the
// memory kept for exceptions thrown when no memory is left (pthread_once,
// pthread_mutex_*). That library gives each thread that passes a once-flag a
// TLS slot, a block of memory and two handles, none of which it gives back
// when a DLL is freed. These keep nothing but the state in the guard, flag or
// mutex itself. They are every function of that library the run time calls
// here: the module is linked against an empty one (threads/CMakeLists.txt),
// so a part of the run time that needs another fails to link, naming it.
#include "SlimLocked.h"

#include <cxxabi.h>
#include <pthread.h>
#include <windows.h>

#include <cerrno>

namespace {

// One lock and one condition for every one-time initialisation: they are
// few and brief.
SRWLOCK gOnceLock = SRWLOCK_INIT;
CONDITION_VARIABLE gOnceEnded = CONDITION_VARIABLE_INIT;

// A one-time initialisation's state is in the first two bytes of its guard or
// once-flag, which both start as zeros: byte 0 is set once it has run (the
// compiler's inline test of a guard reads it), byte 1 while a thread runs it.
unsigned char* StateOf(void* guardOrFlag) {
    return static_cast<unsigned char*>(guardOrFlag);
}

// True when the calling thread is to run the initialisation now; false once
// it has run, perhaps in another thread, which this one then waited for.
bool BeginOnce(unsigned char* state) {
    if (__atomic_load_n(&state[0], __ATOMIC_ACQUIRE) != 0)
        return false;
    const hostprobe::TSlimLocked locked(gOnceLock);
    while (state[1] != 0)
        SleepConditionVariableSRW(&gOnceEnded, &gOnceLock, INFINITE, 0);
    const bool run = state[0] == 0;
    if (run)
        state[1] = 1;
    return run;
}

// Ends the initialisation BeginOnce gave the calling thread: done, or given
// up (an exception left it) for the next thread to try.
void EndOnce(unsigned char* state, bool done) {
    {
        const hostprobe::TSlimLocked locked(gOnceLock);
        if (done)
            __atomic_store_n(&state[0], 1, __ATOMIC_RELEASE);
        state[1] = 0;
    }
    WakeAllConditionVariable(&gOnceEnded);
}

// A mutex is a slim lock in its own place. PTHREAD_MUTEX_INITIALIZER (all
// bits set, a state no slim lock takes) marks one not used yet, which becomes
// an unlocked slim lock (0) when it is first locked.
static_assert(sizeof(pthread_mutex_t) == sizeof(SRWLOCK), "a mutex holds a slim lock");

SRWLOCK* SlimLock(pthread_mutex_t* mutex) {
    pthread_mutex_t unused = PTHREAD_MUTEX_INITIALIZER;
    __atomic_compare_exchange_n(mutex, &unused, 0, false, __ATOMIC_RELAXED, __ATOMIC_RELAXED);
    return reinterpret_cast<SRWLOCK*>(mutex);
}

} // namespace

namespace __cxxabiv1 { // NOLINT(bugprone-reserved-identifier): the C++ ABI's names

extern "C" int __cxa_guard_acquire(__guard* guard) { // NOLINT(bugprone-reserved-identifier)
    return BeginOnce(StateOf(guard)) ? 1 : 0;
}

extern "C" void
__cxa_guard_release(__guard* guard) noexcept { // NOLINT(bugprone-reserved-identifier)
    EndOnce(StateOf(guard), true);
}

extern "C" void __cxa_guard_abort(__guard* guard) noexcept { // NOLINT(bugprone-reserved-identifier)
    EndOnce(StateOf(guard), false);
}

} // namespace __cxxabiv1

int pthread_once(pthread_once_t* once, void (*initialize)()) {
    if (BeginOnce(StateOf(once))) {
        initialize();
        EndOnce(StateOf(once), true);
    }
    return 0;
}

// Plain mutexes only: the run time asks for no other kind.
int pthread_mutex_init(pthread_mutex_t* mutex, const pthread_mutexattr_t* attributes) {
    InitializeSRWLock(reinterpret_cast<SRWLOCK*>(mutex));
    return attributes ? ENOTSUP : 0;
}

int pthread_mutex_destroy(pthread_mutex_t* /*mutex*/) {
    return 0; // a slim lock holds nothing to free
}

int pthread_mutex_lock(pthread_mutex_t* mutex) {
    AcquireSRWLockExclusive(SlimLock(mutex));
    return 0;
}

int pthread_mutex_unlock(pthread_mutex_t* mutex) {
    ReleaseSRWLockExclusive(reinterpret_cast<SRWLOCK*>(mutex));
    return 0;
}
