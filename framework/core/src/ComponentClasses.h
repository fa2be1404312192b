#pragma once
// The component classes registered by name, for the functions that create them.

#include <hostprobe/Component.h>

namespace hostprobe {

// The factory registered for `className`; raises EClassNotFound for a name
// never registered.
const TComponentFactory& ComponentFactory(const Text& className);

} // namespace hostprobe
