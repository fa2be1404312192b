// A program with global names of its own that the library also uses: Text,
// Exception, System, Application, Screen, Raise. The library's live in its
// namespace, so both kinds are there side by side.
#include <hostprobe/Application.h>
#include <hostprobe/Exceptions.h>
#include <hostprobe/Hostprobe.h>
#include <hostprobe/Text.h>

#include <cstdio>
#include <string>

struct Text {
    std::string Value;
};
struct Exception {
    int Code;
};
int System() {
    return 7;
}
int Application = 42;
int Screen = 3;
void Raise(int) {}

int main() {
    const Text text{"own"};
    const Exception exception{1};
    Raise(exception.Code);
    try {
        const hostprobe::THostprobe probe(nullptr);
        const hostprobe::Text name = probe.ComputerName();
        std::printf("%s %d %d %d %s\n", text.Value.c_str(), System(), Application, Screen,
                    name.c_str());
        return name.empty() ? 1 : 0;
    } catch (const hostprobe::Exception& error) {
        std::fprintf(stderr, "%s\n", error.Message().c_str());
        return 1;
    }
}
