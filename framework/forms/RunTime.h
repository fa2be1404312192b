#pragma once
// The run time beneath the class library: the program's modules, initialised
// once each in a fixed order and finalised in exactly the reverse order; the
// procedures that run when the process ends; the last-resort handler for an
// error that escapes the program's entry; and the process's exit code.
#include "Exceptions.h"
#include "Text.h"

#include <windows.h>

#include <functional>
#include <vector>

// One linked module. Either step may be empty.
struct TModule {
    const char* Name;
    void (*Initialize)();
    void (*Finalize)();
};

// The run time's and the class library's modules, in initialisation order.
// The one for controls creates the screen and the application objects.
const std::vector<TModule>& ClassLibraryModules();

// Initialises the class library's modules and then `programModules`, each
// once; a second call does nothing.
void InitializeModules(const std::vector<TModule>& programModules);
// Finalises the initialised modules in the reverse order; a second call does nothing.
void FinalizeModules();
// The modules initialised so far, in order.
std::vector<Text> InitializedModuleNames();

// Procedures to run when the process ends, before the modules are finalised
// (the application's clean-up is one).
void AddExitProc(std::function<void()> procedure);
void RunExitProcs() noexcept;

// Runs the program: installs the out-of-memory handler, initialises the
// modules, calls `entry` and ends. Returns the exit code: 0 after a normal end,
// 1 when an error escaped, which is first shown in the "Application Error" box.
int RunProgram(const std::vector<TModule>& programModules, void (*entry)()) noexcept;

// Ends the process from anywhere (inside the message loop, too) by the normal
// route: exit procedures, finalisation, then exit with `exitCode`.
[[noreturn]] void EndProcess(int exitCode) noexcept;

// The full path of the module's file, however long, in the ANSI code page;
// empty when the system cannot name it.
Text ModuleFileName(HMODULE module);

// The last-resort box's text for `error`, naming the module that raised it.
Text LastResortErrorTextFor(const Exception& error);
void ShowLastResortError(const Exception& error) noexcept;
