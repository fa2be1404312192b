#pragma once
// Holds a slim lock (SRWLOCK) exclusively for its own lifetime.
#include <windows.h>

namespace hostprobe {

class TSlimLocked {
public:
    explicit TSlimLocked(SRWLOCK& lock) : FLock(lock) { AcquireSRWLockExclusive(&FLock); }
    ~TSlimLocked() { ReleaseSRWLockExclusive(&FLock); }
    TSlimLocked(const TSlimLocked&) = delete;
    TSlimLocked& operator=(const TSlimLocked&) = delete;

private:
    SRWLOCK& FLock;
};

} // namespace hostprobe
