// Prints what THostprobe gathered in this process, next to what the version
// query itself reports, one "name=value" line each. The emulated-version tests
// start it under each Windows version Wine can pretend to be.
#include <hostprobe/Hostprobe.h>

#include <windows.h>

#include <cstdio>

using namespace hostprobe;

int main() {
    const THostprobe probe(nullptr);
    for (const TPublishedProperty& property : probe.PublishedProperties())
        std::printf("%s=%s\n", property.Name, property.Read(probe).c_str());

    OSVERSIONINFOA info{};
    info.dwOSVersionInfoSize = sizeof info;
    if (GetVersionExA(&info))
        std::printf("Direct=%lu.%lu.%lu.%lu.%s\n", info.dwMajorVersion, info.dwMinorVersion,
                    info.dwBuildNumber & 0xFFFF, info.dwPlatformId, info.szCSDVersion);
    return 0;
}
