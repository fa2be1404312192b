#pragma once
// The names of the modules the run time has started, in order, for the tests
// that check the order. (A file of its own: a program that never asks links
// none of it.)

#include <hostprobe/Text.h>

#include <vector>

namespace hostprobe {

std::vector<Text> InitializedModuleNames();

} // namespace hostprobe
