// The program's entry: the application creates the main form and runs.
#include "Unit1.h"

#include <hostprobe/Application.h>
#include <hostprobe/WindowedProgram.h>

#include <windows.h>

using hostprobe::Application;
using hostprobe::TModule;

namespace {
// The program's own modules, initialised after the class library's. Neither
// has anything to initialise.
const std::vector<TModule> kProgramModules = {
    {"Hostprobe", nullptr, nullptr},
    {"Unit1", nullptr, nullptr},
};

void Main() {
    Application->Initialize();
    Application->CreateForm<TForm1>(Form1);
    Application->Run();
}
} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    return hostprobe::RunWindowedProgram(kProgramModules, Main);
}
