#pragma once
// The entry of a windowed program on the class library: its modules started
// in order, the application object created by them, and the last-resort
// "Application Error" box for an error that escapes the program's entry.

#include <hostprobe/Exceptions.h>
#include <hostprobe/RunTime.h>
#include <hostprobe/Text.h>

#include <vector>

namespace hostprobe {

// Every module of a windowed program, in initialisation order: the core's,
// then the forms library's (Graphics; Controls, which creates Screen and
// Application; StdCtrls, which registers TLabel and TButton; Forms), then
// `programModules`.
std::vector<TModule> WindowedProgramModules(const std::vector<TModule>& programModules);

// Runs a windowed program: initialises WindowedProgramModules(programModules),
// calls `entry` and ends. Returns the exit code: 0 after a normal end, 1 when
// an error escaped, which is first shown in the "Application Error" box.
int RunWindowedProgram(const std::vector<TModule>& programModules, void (*entry)()) noexcept;

} // namespace hostprobe
