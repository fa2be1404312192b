#pragma once
// Runs the fuzzing loop on a thread of its own and watches it. A fault in it
// (an access violation, a stack overflow, any other processor exception) or an
// abort stops that thread where it stands; this thread then reports the fault
// and the input being run, and ends the process with exit code 3. An input
// that runs longer than the hang limit is reported the same way (exit code 4).
#include <cstddef>
#include <functional>

constexpr int kExitFault = 3;
constexpr int kExitHang = 4;

// Returns what `loop` returns, unless a fault or a hang ends the process first.
int RunWatched(const std::function<int()>& loop, size_t stackBytes, unsigned hangSeconds);

// The loop calls this before each input.
void NoteProgress();
