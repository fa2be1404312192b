// A console program on the core library alone: prints a text value of the
// machine's registry, read with TRegistry. It runs through RunProgram, so an
// error of the library (a value that is not text) ends it with exit code 1
// and its message on standard error.
//
//   registry_value [VALUE]   (ProductName when none is given)
#include <hostprobe/Registry.h>
#include <hostprobe/RunTime.h>

#include <cstdio>

using namespace hostprobe;

int main(int argc, char* argv[]) {
    const Text name = argc > 1 ? argv[1] : "ProductName";
    return RunProgram(
        CoreModules(),
        [&] {
            TRegistry registry;
            registry.SetRootKey(HKEY_LOCAL_MACHINE);
            if (!registry.OpenKeyReadOnly("\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion")) {
                std::fprintf(stderr, "The key cannot be opened.\n");
                return 2;
            }
            std::printf("%s: %s\n", name.c_str(), registry.ReadString(name).c_str());
            return 0;
        },
        [](const Exception& error) {
            std::fprintf(stderr, "%s: %s\n", error.ClassName(), error.Message().c_str());
        });
}
