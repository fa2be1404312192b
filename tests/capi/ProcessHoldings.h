#pragma once
// What a process holds that a DLL could leave behind when it is freed or a
// thread ends, counted in ways that work under Wine too, where
// GetProcessHandleCount answers 0 and GetProcessMemoryInfo's private bytes
// are 0.
#include <string>

struct ProcessHoldings {
    long long freeTlsSlots = 0; // as many as TlsAlloc gives, all freed again at once
    long long nextHandle =
        0;                   // the value of a handle opened now, / 4: it climbs as handles are kept
    long long heapBytes = 0; // the blocks in use in every heap of the process
    long long workingSetBytes = 0;
};

ProcessHoldings CountHoldings();

// Expects `after` to hold no more than `before`, beyond the noise each count
// has; every failure names its count. Prints the counts, with `what` was done
// between them, either way.
void ExpectNothingKept(const std::string& what, const ProcessHoldings& before,
                       const ProcessHoldings& after);
