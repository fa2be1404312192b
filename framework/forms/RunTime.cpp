#include "RunTime.h"

#include "Application.h"
#include "ErrorTexts.h"
#include "StdCtrls.h"
#include "TextConversions.h"

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <memory>
#include <new>

namespace {
std::vector<TModule>& InitializedModules() {
    static std::vector<TModule> modules;
    return modules;
}

bool gModulesInitialized = false;

std::vector<std::function<void()>>& ExitProcs() {
    static std::vector<std::function<void()>> procedures;
    return procedures;
}

void InitializeControls() {
    Screen = new TScreen;                    // owned by this module; freed in FinalizeControls
    Application = new TApplication(nullptr); // likewise
}

void FinalizeControls() {
    delete Application;
    Application = nullptr;
    delete Screen;
    Screen = nullptr;
}

void InitializeStdCtrls() {
    TLabel::Register();
    TButton::Register();
}

} // namespace

#if defined(__GLIBCXX__)
// The GNU run time's default terminate handler prints the name of the
// uncaught exception's type to the standard error stream, which a windowed
// program does not have, and links in a whole name demangler for it (about a
// sixth of the program). Our entry catches every error, so terminate is only
// ever reached by a fault of our own: end at once, as the default finally does.
namespace __gnu_cxx {
void __verbose_terminate_handler() {
    std::abort();
}
} // namespace __gnu_cxx
#endif

const std::vector<TModule>& ClassLibraryModules() {
    static const std::vector<TModule> modules = {
        {"System", nullptr, nullptr},
        {"SysUtils", nullptr, nullptr},
        {"Classes", nullptr, nullptr},
        {"Graphics", nullptr, nullptr},
        {"Controls", InitializeControls, FinalizeControls},
        {"StdCtrls", InitializeStdCtrls, nullptr},
        {"Forms", nullptr, nullptr},
    };
    return modules;
}

void InitializeModules(const std::vector<TModule>& programModules) {
    if (gModulesInitialized)
        return;
    gModulesInitialized = true;
    std::vector<TModule> all = ClassLibraryModules();
    all.insert(all.end(), programModules.begin(), programModules.end());
    for (const TModule& module : all) {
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

std::vector<Text> InitializedModuleNames() {
    std::vector<Text> names;
    for (const TModule& module : InitializedModules())
        names.push_back(module.Name);
    return names;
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

Text ModuleFileName(HMODULE module) {
    // Asked as UTF-16 and converted here: GetModuleFileNameA may cut a path
    // that does not fit its buffer (MAX_PATH characters can take three times
    // as many bytes in UTF-8) and report it whole, as Wine 8 does.
    constexpr DWORD kLongestPath = 32768;
    for (DWORD size = MAX_PATH + 1;; size *= 2) {
        std::wstring path(size, L'\0');
        const DWORD length = GetModuleFileNameW(module, path.data(), size);
        if (length == 0)
            return Text();
        if (length < size || size >= kLongestPath) {
            path.resize(std::min(length, size - 1));
            return TextFromWide(path);
        }
    }
}

Text LastResortErrorTextFor(const Exception& error) {
    const void* address = error.ExceptAddr();
    HMODULE module = nullptr;
    if (!address || !GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                            GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                        static_cast<LPCSTR>(address), &module))
        module = GetModuleHandleA(nullptr);
    const Text path = ModuleFileName(module);
    const std::uintptr_t offset = address ? reinterpret_cast<std::uintptr_t>(address) -
                                                reinterpret_cast<std::uintptr_t>(module)
                                          : 0;
    return LastResortErrorText(error.ClassName(), FileNameWithoutDirectory(path), offset,
                               error.Message());
}

void ShowLastResortError(const Exception& error) noexcept {
    try {
        const Text text = LastResortErrorTextFor(error);
        MessageBoxA(nullptr, text.c_str(), "Application Error", MB_OK | MB_ICONSTOP | MB_TASKMODAL);
    } catch (...) {
        MessageBoxA(nullptr, "Out of memory", "Application Error",
                    MB_OK | MB_ICONSTOP | MB_TASKMODAL);
    }
}

int RunProgram(const std::vector<TModule>& programModules, void (*entry)()) noexcept {
    int exitCode = 0;
    try {
        InstallOutOfMemoryHandler();
        InitializeModules(programModules);
        entry();
    } catch (...) {
        WithCurrentException([](const Exception& error) { ShowLastResortError(error); });
        exitCode = 1;
    }
    RunExitProcs();
    try {
        FinalizeModules();
    } catch (...) {
        // Finalisation failed; the exit code still reports how the program ran.
    }
    return exitCode;
}

void EndProcess(int exitCode) noexcept {
    RunExitProcs();
    try {
        FinalizeModules();
    } catch (...) {
    }
    ExitProcess(static_cast<UINT>(exitCode));
}
