// Creating a component by class name for the caller to own. (In a source file
// of its own: a program that never asks links none of it.)
#include <hostprobe/Component.h>

#include "ComponentClasses.h"

namespace hostprobe {

std::unique_ptr<TComponent> CreateComponent(const Text& className) {
    return std::unique_ptr<TComponent>(ComponentFactory(className)(nullptr));
}

} // namespace hostprobe
