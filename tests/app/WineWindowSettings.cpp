// Under Wine on a display with no window manager (Xvfb), every window the
// program hides makes Wine wait two seconds for a window manager that never
// answers, so each program run would end four seconds late. While these
// tests run, the programs they start use unmanaged X windows instead; what
// the tests observe through the Win32 API stays the same.
#include "support/RegistryFixtures.h"

#include <exception>
#include <optional>

namespace demo_driver {

namespace {

bool runsUnderWine() {
    HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

class UnmanagedWineWindows {
public:
    UnmanagedWineWindows() {
        if (!runsUnderWine())
            return;
        try {
            setting_.emplace(HKEY_CURRENT_USER, "Software\\Wine\\X11 Driver", "Managed", Sz("N"));
        } catch (const std::exception&) {
            // Only slower without it.
        }
    }

private:
    std::optional<OverriddenValue> setting_;
};

const UnmanagedWineWindows unmanagedWhileTesting;

} // namespace

} // namespace demo_driver
