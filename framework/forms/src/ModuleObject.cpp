#include <hostprobe/ModuleObject.h>

#include <windows.h>

#include <string>

namespace hostprobe {

void ReportMissingModuleObject(const char* name) noexcept try {
    const std::string text =
        std::string(name) +
        " does not exist yet, or no longer: it is created when the program's modules are "
        "initialised and destroyed when they are finalised. Start the program with "
        "RunWindowedProgram(modules, Main) and use " +
        name + " inside Main.";
    OutputDebugStringA(text.c_str());
    const HANDLE errors = GetStdHandle(STD_ERROR_HANDLE);
    DWORD written = 0;
    const std::string line = text + "\r\n";
    if (!errors || errors == INVALID_HANDLE_VALUE ||
        !WriteFile(errors, line.data(), static_cast<DWORD>(line.size()), &written, nullptr))
        MessageBoxA(nullptr, text.c_str(), "Application Error", MB_OK | MB_ICONSTOP | MB_TASKMODAL);
    ExitProcess(1);
} catch (...) {
    ExitProcess(1); // no memory left for the text
}

} // namespace hostprobe
