#pragma once
// One module of a program, as the run time (RunTime.h) initialises and
// finalises it.

namespace hostprobe {

// One linked module. Either step may be empty.
struct TModule {
    const char* Name;
    void (*Initialize)();
    void (*Finalize)();
};

} // namespace hostprobe
