#include <hostprobe/RunTime.h>

#include <hostprobe/system/WideText.h>

#include "InitializedModules.h"

#include <algorithm>
#include <new>

namespace hostprobe {

namespace {
bool gModulesInitialized = false;

std::vector<std::function<void()>>& ExitProcs() {
    static std::vector<std::function<void()>> procedures;
    return procedures;
}

// Gives the program its own new-handler back when RunProgram returns,
// however the entry ended: the out-of-memory handler is the library's only
// while it runs the program.
class TNewHandlerRestorer {
public:
    TNewHandlerRestorer() noexcept : FSaved(std::get_new_handler()) {}
    ~TNewHandlerRestorer() { std::set_new_handler(FSaved); }
    TNewHandlerRestorer(const TNewHandlerRestorer&) = delete;
    TNewHandlerRestorer& operator=(const TNewHandlerRestorer&) = delete;

private:
    std::new_handler FSaved;
};

void FinalizeQuietly() noexcept {
    try {
        FinalizeModules();
    } catch (...) {
        // Finalisation failed; the exit code still reports how the program ran.
    }
}
} // namespace

const std::vector<TModule>& CoreModules() {
    static const std::vector<TModule> modules = {
        {"System", nullptr, nullptr},
        {"SysUtils", nullptr, nullptr},
        {"Classes", nullptr, nullptr},
    };
    return modules;
}

void InitializeModules(const std::vector<TModule>& modules) {
    if (gModulesInitialized)
        return;
    gModulesInitialized = true;
    for (const TModule& module : modules) {
        InitializedModules().push_back(module);
        if (module.Initialize)
            module.Initialize();
    }
}

void FinalizeModules() {
    auto& modules = InitializedModules();
    while (!modules.empty()) {
        const TModule module = modules.back();
        modules.pop_back();
        if (module.Finalize)
            module.Finalize();
    }
}

void AddExitProc(std::function<void()> procedure) {
    ExitProcs().push_back(std::move(procedure));
}

void RunExitProcs() noexcept {
    auto& procedures = ExitProcs();
    while (!procedures.empty()) {
        auto procedure = std::move(procedures.back());
        procedures.pop_back();
        try {
            procedure();
        } catch (...) {
            // The process is ending; an error here has nowhere left to go.
        }
    }
}

int RunProgram(const std::vector<TModule>& modules, const std::function<int()>& entry,
               const TLastResortHandler& lastResort) noexcept {
    const TNewHandlerRestorer restorer;
    int exitCode = 0;
    try {
        InstallOutOfMemoryHandler();
        InitializeModules(modules);
        exitCode = entry();
    } catch (...) {
        exitCode = 1;
        try {
            WithCurrentException(lastResort);
        } catch (...) {
            // The handler failed as well (no memory left): the exit code still tells.
        }
    }
    RunExitProcs();
    FinalizeQuietly();
    return exitCode;
}

void EndProcess(int exitCode) noexcept {
    RunExitProcs();
    FinalizeQuietly();
    ExitProcess(static_cast<UINT>(exitCode));
}

Text ModuleFileName(HMODULE module) {
    // Asked as UTF-16 and converted here: GetModuleFileNameA may cut a path
    // that does not fit its buffer (MAX_PATH characters can take three times
    // as many bytes in UTF-8) and report it whole, as Wine 8 does.
    constexpr DWORD kLongestPath = 32768;
    for (DWORD size = MAX_PATH + 1;; size *= 2) {
        WideUnits path(size);
        const DWORD length = GetModuleFileNameW(module, path.data(), size);
        if (length == 0)
            return Text();
        if (length < size || size >= kLongestPath)
            return BytesFromWide(path.data(), std::min(length, size - 1), CP_ACP);
    }
}

} // namespace hostprobe
