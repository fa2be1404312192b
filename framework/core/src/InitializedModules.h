#pragma once
// What the run time has started: the modules initialised so far, in order.

#include <hostprobe/Module.h>

#include <vector>

namespace hostprobe {

// The modules initialised so far, in order (RunTime.cpp adds them);
// FinalizeModules empties it.
std::vector<TModule>& InitializedModules();

} // namespace hostprobe
