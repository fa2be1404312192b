/*
 * Puts together the modules of a windowed program, runs its entry function among them, and shows
 * the errors that nothing else caught. RunWindowedProgram passes the module list, the entry and
 * the error display to RunProgram; neither it nor the display lets an exception out.
 */
#include <hostprobe/WindowedProgram.h>

#include <hostprobe/Application.h>
#include <hostprobe/StdCtrls.h>
#include <hostprobe/TextConversions.h>

#include "ErrorBoxes.h"
#include "ErrorTexts.h"
#include "FormsModules.h"

#include <windows.h>

#include <cstdint>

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

Text LastResortErrorTextFor(const Exception& error) {
    const void* address = error.ExceptAddr();
    HMODULE module = nullptr;
    // The flags make the call look up the module that contains the address, without adding a
    // reference that would have to be released. With no address, or one in no module, the
    // program's own file is named.
    if (!address || !GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                            GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                        static_cast<LPCSTR>(address), &module))
        module = GetModuleHandleA(nullptr);
    const Text path = ModuleFileName(module);
    // Counted from the module's base, so it stays the same wherever the module is loaded: address
    // 0x00401234 in a module at 0x00400000 gives 0x1234.
    const std::uintptr_t offset = address ? reinterpret_cast<std::uintptr_t>(address) -
                                                reinterpret_cast<std::uintptr_t>(module)
                                          : 0;
    return LastResortErrorText(error.ClassName(), FileNameWithoutDirectory(path), offset,
                               error.Message());
}

void ShowLastResortError(const Exception& error) noexcept {
    constexpr UINT kStyle = MB_OK | MB_ICONSTOP | MB_TASKMODAL;
    try {
        const Text text = LastResortErrorTextFor(error);
        ShowOneErrorBox(error,
                        [&] { MessageBoxA(nullptr, text.c_str(), "Application Error", kStyle); });
    } catch (...) {
        // A fixed text, because building the full one may have failed for lack of memory.
        MessageBoxA(nullptr, "Out of memory", "Application Error", kStyle);
    }
}

} // namespace hostprobe
