// A program as Visual Studio sets one up: UNICODE and _UNICODE defined, and
// <windows.h>, <shlwapi.h> and <shellapi.h> included before the library's
// headers. Their macros (GetComputerName, StrToInt, RegisterClass, ...) must
// rename nothing of the library's, so it compiles, links and runs.
#include <windows.h>

#include <shellapi.h>
#include <shlwapi.h>

#include <hostprobe/Application.h>
#include <hostprobe/Component.h>
#include <hostprobe/Exceptions.h>
#include <hostprobe/Forms.h>
#include <hostprobe/Hostprobe.h>
#include <hostprobe/Registry.h>
#include <hostprobe/RunTime.h>
#include <hostprobe/StdCtrls.h>
#include <hostprobe/Text.h>
#include <hostprobe/TextConversions.h>
#include <hostprobe/WindowedProgram.h>

#include <cstdio>

#if !defined(UNICODE) || !defined(GetComputerName) || !defined(StrToInt)
#error "this program is meant to build with UNICODE and the Windows macros in force"
#endif

int main() {
    using namespace hostprobe;
    return RunProgram(
        CoreModules(),
        [] {
            const THostprobe probe(nullptr);
            TRegistry registry;
            registry.SetRootKey(HKEY_LOCAL_MACHINE);
            const bool opened =
                registry.OpenKeyReadOnly("SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion");
            std::printf("%s %d %d %u\n", probe.ComputerName().c_str(), IntFromText("42"),
                        opened ? 1 : 0,
                        static_cast<unsigned>(WideFromText(probe.UserName()).size()));
            // A wide call of the program's own, as UNICODE makes it.
            wchar_t name[MAX_COMPUTERNAME_LENGTH + 1] = L"";
            DWORD size = MAX_COMPUTERNAME_LENGTH + 1;
            GetComputerName(name, &size);
            return TextFromWide(name) == probe.ComputerName() ? 0 : 1;
        },
        [](const Exception& error) { std::fprintf(stderr, "%s\n", error.Message().c_str()); });
}
