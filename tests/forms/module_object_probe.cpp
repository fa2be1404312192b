// Uses Application before the program's modules have started, as a program
// that forgets RunWindowedProgram does.
#include <hostprobe/Application.h>

int main() {
    return hostprobe::Application->Title().empty() ? 2 : 3;
}
