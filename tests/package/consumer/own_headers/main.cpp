// A program whose own Exceptions.h, Text.h and Forms.h stand beside its
// sources, on its include path: it includes them and the library's, and each
// gets its own.
#include "Exceptions.h"
#include "Forms.h"
#include "Text.h"

#include <hostprobe/Application.h>
#include <hostprobe/Exceptions.h>
#include <hostprobe/Forms.h>
#include <hostprobe/Hostprobe.h>

#include <cstdio>

int main() {
    const Text own = 5;
    const ProgramError error{"none"};
    try {
        const hostprobe::THostprobe probe(nullptr);
        std::printf("%d %s %d %s\n", own, error.What, FormCount(), probe.UserName().c_str());
        return 0;
    } catch (const hostprobe::Exception& failure) {
        std::fprintf(stderr, "%s\n", failure.Message().c_str());
        return 1;
    }
}
