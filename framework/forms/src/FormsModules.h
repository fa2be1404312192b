#pragma once
// The forms library's modules with work to do, which WindowedProgramModules
// lists among the others.

#include <hostprobe/RunTime.h>

namespace hostprobe {

// Creates Screen and Application when it is initialised and destroys them
// when it is finalised.
TModule ControlsModule();
// Registers TLabel and TButton for creation by name.
TModule StdCtrlsModule();

} // namespace hostprobe
