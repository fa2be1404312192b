/*
 * Ends the program with exit code 1 after telling the programmer that a module's object was used
 * outside its lifetime.
 */
#include <hostprobe/ModuleObject.h>

#include <hostprobe/Exceptions.h>

#include <windows.h>

namespace hostprobe {

void ReportMissingModuleObject(const char* name) noexcept try {
    const Text text = FormatMessageN(
        "%s does not exist yet, or no longer: it is created when the program's modules are "
        "initialised and destroyed when they are finalised. Start the program with "
        "RunWindowedProgram(modules, Main) and use %s inside Main.\r\n",
        {name, name});
    OutputDebugStringA(text.c_str());
    const HANDLE errors = GetStdHandle(STD_ERROR_HANDLE);
    DWORD written = 0;
    // A windowed program often has no standard error, and GetStdHandle then gives null; the
    // message box is shown only when the text could not be written there.
    if (!errors || errors == INVALID_HANDLE_VALUE ||
        !WriteFile(errors, text.data(), static_cast<DWORD>(text.size()), &written, nullptr))
        MessageBoxA(nullptr, text.c_str(), "Application Error", MB_OK | MB_ICONSTOP | MB_TASKMODAL);
    ExitProcess(1);
} catch (...) {
    ExitProcess(1); // no memory left for the text
}

} // namespace hostprobe
