#pragma once
// What the run time has started: the modules initialised so far, in order,
// and their names for the tests that check the order.

#include <hostprobe/Module.h>
#include <hostprobe/Text.h>

#include <vector>

namespace hostprobe {

// The modules initialised so far, in order (RunTime.cpp keeps them);
// FinalizeModules empties it.
std::vector<TModule>& InitializedModules();
// Their names. (In a source file of its own: a program that never asks
// links none of it.)
std::vector<Text> InitializedModuleNames();

} // namespace hostprobe
