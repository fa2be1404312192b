#include <hostprobe/Exceptions.h>
#include <hostprobe/Hostprobe.h>

#include <cstdio>

int main() {
    try {
        const hostprobe::THostprobe probe(nullptr); // reads every fact once, here
        std::printf("%s on %s\n", probe.UserName().c_str(), probe.ComputerName().c_str());
        std::printf("%s %s\n", probe.OSPlatform().c_str(), probe.OSVersion().c_str());
        return 0;
    } catch (const hostprobe::Exception& error) { // e.g. a registration value of the wrong type
        std::fprintf(stderr, "%s: %s\n", error.ClassName(), error.Message().c_str());
        return 1;
    }
}
