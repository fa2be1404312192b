#include "InitializedModules.h"

namespace hostprobe {

std::vector<TModule>& InitializedModules() {
    static std::vector<TModule> modules;
    return modules;
}

} // namespace hostprobe
