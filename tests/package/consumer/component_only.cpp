// Prints what THostprobe gathers; ends with 1 when the computer name differs
// from the one Windows reports.
#include <hostprobe/Exceptions.h>
#include <hostprobe/Hostprobe.h>

#include <windows.h>

#include <cstdio>

int main() {
    try {
        const hostprobe::THostprobe probe(nullptr); // gathers everything, once, here
        std::printf("Computer: %s\nUser: %s\nWindows: %s\nSystem: %s\n",
                    probe.ComputerName().c_str(), probe.UserName().c_str(), probe.WinDir().c_str(),
                    probe.SysDir().c_str());
        std::printf("Registered to: %s, %s\nVersion: %s (%s)\n", probe.RegOwner().c_str(),
                    probe.RegCompany().c_str(), probe.OSVersion().c_str(),
                    probe.OSPlatform().c_str());

        char name[MAX_COMPUTERNAME_LENGTH + 1] = "";
        DWORD size = sizeof name;
        return GetComputerNameA(name, &size) && probe.ComputerName() == name ? 0 : 1;
    } catch (const hostprobe::Exception& error) {
        std::fprintf(stderr, "%s: %s\n", error.ClassName(), error.Message().c_str());
        return 1;
    }
}
