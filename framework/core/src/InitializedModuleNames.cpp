#include "InitializedModuleNames.h"

#include "InitializedModules.h"

namespace hostprobe {

std::vector<Text> InitializedModuleNames() {
    std::vector<Text> names;
    for (const TModule& module : InitializedModules())
        names.push_back(module.Name);
    return names;
}

} // namespace hostprobe
