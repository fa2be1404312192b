#include "ConsoleRun.h"

#include "DemoDriver.h"

#include <stdexcept>
#include <thread>

namespace console_run {

using demo_driver::UniqueHandle;

namespace {

constexpr DWORD kRunLimitMs = 15000;

struct Pipe {
    UniqueHandle read;
    UniqueHandle write;
};

// A pipe whose writing end the child inherits.
Pipe inheritablePipe() {
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    HANDLE read = nullptr;
    HANDLE write = nullptr;
    if (!CreatePipe(&read, &write, &inherit, 0))
        throw std::runtime_error("cannot create a pipe");
    Pipe pipe{UniqueHandle(read), UniqueHandle(write)};
    SetHandleInformation(read, HANDLE_FLAG_INHERIT, 0);
    return pipe;
}

std::string readAll(HANDLE pipe) {
    std::string bytes;
    char buffer[4096];
    DWORD read = 0;
    while (ReadFile(pipe, buffer, sizeof buffer, &read, nullptr) && read > 0)
        bytes.append(buffer, read);
    return bytes;
}

UniqueHandle startProcess(const std::string& programPath, const std::string& arguments,
                          STARTUPINFOA& startup, BOOL inheritHandles) {
    std::string commandLine = "\"" + programPath + "\"";
    if (!arguments.empty())
        commandLine += " " + arguments;
    PROCESS_INFORMATION started = {};
    if (!CreateProcessA(programPath.c_str(), commandLine.data(), nullptr, nullptr, inheritHandles,
                        0, nullptr, nullptr, &startup, &started))
        throw std::runtime_error("cannot start " + programPath + " (error " +
                                 std::to_string(GetLastError()) + ")");
    UniqueHandle thread(started.hThread);
    return UniqueHandle(started.hProcess);
}

std::optional<DWORD> waitForExit(const UniqueHandle& process) {
    if (WaitForSingleObject(process.get(), kRunLimitMs) != WAIT_OBJECT_0) {
        TerminateProcess(process.get(), 255);
        WaitForSingleObject(process.get(), kRunLimitMs);
        return std::nullopt;
    }
    DWORD exitCode = 0;
    GetExitCodeProcess(process.get(), &exitCode);
    return exitCode;
}

} // namespace

std::string programPath(const std::string& fileName) {
    return demo_driver::ownFolder() + fileName;
}

PipedRun runPiped(const std::string& programPath, const std::string& arguments) {
    Pipe output = inheritablePipe();
    Pipe errors = inheritablePipe();
    UniqueHandle input(CreateFileA("NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                   OPEN_EXISTING, 0, nullptr));
    SetHandleInformation(input.get(), HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);

    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = input.get();
    startup.hStdOutput = output.write.get();
    startup.hStdError = errors.write.get();
    UniqueHandle process = startProcess(programPath, arguments, startup, TRUE);
    // Only the child holds the writing ends now, so the reads end with it.
    output.write.reset();
    errors.write.reset();
    input.reset();

    PipedRun run;
    std::thread errorReader([&] { run.errors = readAll(errors.read.get()); });
    run.output = readAll(output.read.get());
    errorReader.join();
    run.exitCode = waitForExit(process);
    return run;
}

ConsoleWindow::ConsoleWindow()
    : savedInput_(GetStdHandle(STD_INPUT_HANDLE)), savedOutput_(GetStdHandle(STD_OUTPUT_HANDLE)),
      savedError_(GetStdHandle(STD_ERROR_HANDLE)) {
    // Whatever console the test runs with (under Wine, often none that shows
    // characters) is left for a window of our own.
    FreeConsole();
    if (!AllocConsole())
        return;
    screen_ = CreateFileA("CONOUT$", GENERIC_READ | GENERIC_WRITE,
                          FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
}

ConsoleWindow::~ConsoleWindow() {
    if (screen_ != INVALID_HANDLE_VALUE)
        CloseHandle(screen_);
    FreeConsole();
    SetStdHandle(STD_INPUT_HANDLE, savedInput_);
    SetStdHandle(STD_OUTPUT_HANDLE, savedOutput_);
    SetStdHandle(STD_ERROR_HANDLE, savedError_);
}

bool ConsoleWindow::setOutputCodePage(UINT codePage) {
    return SetConsoleOutputCP(codePage) && GetConsoleOutputCP() == codePage;
}

void ConsoleWindow::clear() {
    CONSOLE_SCREEN_BUFFER_INFO info = {};
    GetConsoleScreenBufferInfo(screen_, &info);
    const DWORD cells = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
    DWORD written = 0;
    FillConsoleOutputCharacterW(screen_, L' ', cells, COORD{0, 0}, &written);
    SetConsoleCursorPosition(screen_, COORD{0, 0});
}

std::optional<DWORD> ConsoleWindow::run(const std::string& programPath,
                                        const std::string& arguments) {
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    UniqueHandle process = startProcess(programPath, arguments, startup, FALSE);
    return waitForExit(process);
}

std::vector<std::wstring> ConsoleWindow::lines() const {
    CONSOLE_SCREEN_BUFFER_INFO info = {};
    GetConsoleScreenBufferInfo(screen_, &info);
    std::vector<std::wstring> lines;
    for (SHORT row = 0; row < info.dwSize.Y; ++row) {
        std::wstring line(static_cast<size_t>(info.dwSize.X), L' ');
        DWORD read = 0;
        ReadConsoleOutputCharacterW(screen_, line.data(), static_cast<DWORD>(line.size()),
                                    COORD{0, row}, &read);
        line.resize(read);
        line.erase(line.find_last_not_of(L' ') + 1);
        lines.push_back(line);
    }
    while (!lines.empty() && lines.back().empty())
        lines.pop_back();
    return lines;
}

} // namespace console_run
