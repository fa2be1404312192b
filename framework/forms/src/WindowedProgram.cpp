#include <hostprobe/WindowedProgram.h>

#include <hostprobe/Application.h>
#include <hostprobe/StdCtrls.h>

#include "ErrorBoxes.h"
#include "FormsModules.h"

namespace hostprobe {

std::vector<TModule> WindowedProgramModules(const std::vector<TModule>& programModules) {
    // Core modules come first, then the library's, then the program's own, which build on them. A
    // module with two null functions has no work to do and only holds its place by name.
    std::vector<TModule> modules = CoreModules();
    modules.insert(modules.end(), {{"Graphics", nullptr, nullptr},
                                   ControlsModule(),
                                   StdCtrlsModule(),
                                   {"Forms", nullptr, nullptr}});
    modules.insert(modules.end(), programModules.begin(), programModules.end());
    return modules;
}

int RunWindowedProgram(const std::vector<TModule>& programModules, void (*entry)()) noexcept {
    try {
        return RunProgram(
            WindowedProgramModules(programModules),
            [entry] {
                // The entry function returns nothing, so a normal return counts as exit code 0.
                entry();
                return 0;
            },
            // A lambda, not the function itself: a std::function holding a
            // function pointer links the run time's type information for
            // pointer and function types (4 KB).
            [](const Exception& error) { ShowLastResortError(error); });
    } catch (...) {
        return 1; // no memory even for the list of modules
    }
}

} // namespace hostprobe
