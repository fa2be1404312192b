#pragma once
// The run time beneath the class library: a program's modules, initialised
// once each in a fixed order and finalised in exactly the reverse order; the
// procedures that run when the process ends; the last-resort handling of an
// error that escapes the program's entry; and the process's exit code. Nothing
// here draws a window, so a console program runs on it as a windowed one does.

#include <hostprobe/Exceptions.h>
#include <hostprobe/Module.h>
#include <hostprobe/Text.h>

#include <windows.h>

#include <functional>
#include <vector>

namespace hostprobe {

// The core's own modules, first in every program: the run time, the text and
// error helpers, and components. None has anything to initialise.
const std::vector<TModule>& CoreModules();

// Initialises `modules` in order, each once; a second call does nothing.
void InitializeModules(const std::vector<TModule>& modules);
// Finalises the initialised modules in the reverse order; a second call does nothing.
void FinalizeModules();

// Procedures to run when the process ends, the last added first, before the
// modules are finalised (the application's clean-up is one).
void AddExitProc(std::function<void()> procedure);
void RunExitProcs() noexcept;

// Told of an error that escaped a program's entry: a windowed program shows
// it in a message box, a console program writes it to standard error.
using TLastResortHandler = std::function<void(const Exception& error)>;

// Runs a program: installs the out-of-memory handler, initialises `modules`,
// calls `entry`, then runs the exit procedures and finalises the modules. Returns
// the entry's exit code, or 1 when an error escaped it, which `lastResort`
// is told of first. The program's own new-handler is in force again when it
// returns.
int RunProgram(const std::vector<TModule>& modules, const std::function<int()>& entry,
               const TLastResortHandler& lastResort) noexcept;

// Ends the process from anywhere (inside a message loop, too) by the normal
// route: exit procedures, finalisation, then exit with `exitCode`.
[[noreturn]] void EndProcess(int exitCode) noexcept;

// The full path of the module's file, however long, in the ANSI code page;
// empty when the system cannot name it.
Text ModuleFileName(HMODULE module);

} // namespace hostprobe
