// A program on the component that also links a DLL of its project's own by
// its -l name (-lmine, the import library libmine.dll.a): the package's static
// run time leaves the program's own libraries to the toolchain. Prints the
// computer's name and the DLL's answer; ends with 1 when the answer is wrong.
#include <hostprobe/Exceptions.h>
#include <hostprobe/Hostprobe.h>

#include <cstdio>

extern "C" __declspec(dllimport) int mine_answer(void);

int main() {
    try {
        const hostprobe::THostprobe probe(nullptr);
        const int answer = mine_answer();
        std::printf("%s, libmine.dll: %d\n", probe.ComputerName().c_str(), answer);
        return answer == 42 ? 0 : 1;
    } catch (const hostprobe::Exception& error) {
        std::fprintf(stderr, "%s: %s\n", error.ClassName(), error.Message().c_str());
        return 1;
    }
}
