/*
 * Runs a console program in one of two ways and hands back what it wrote. The piped way passes the
 * program to RunChild and repackages the result, which linesOf can split at CR LF. The window way
 * swaps this process's console for a new one, lets the child write there, and reads the characters
 * back from the screen buffer. A process has at most one console, so only one ConsoleWindow may
 * live at a time, and ready() must hold before the others are used.
 */
#include "ConsoleRun.h"

#include "support/ChildProcess.h"
#include "support/ProgramFiles.h"

namespace console_run {

std::string programPath(const std::string& fileName) {
    return OwnFolder() + fileName;
}

PipedRun runPiped(const std::string& programPath, const std::string& arguments) {
    ChildRun run = RunChild(programPath, arguments);
    return PipedRun{run.exitCode, std::move(run.output), std::move(run.errors)};
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    // "a\r\n\r\nb" gives "a", "" and "b": blank lines count, but a CR LF at the very end adds no
    // empty line, and empty text gives no lines.
    while (start < text.size()) {
        const size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

ConsoleWindow::ConsoleWindow()
    : savedInput_(GetStdHandle(STD_INPUT_HANDLE)), savedOutput_(GetStdHandle(STD_OUTPUT_HANDLE)),
      savedError_(GetStdHandle(STD_ERROR_HANDLE)) {
    // Whatever console the test runs with (under Wine, often none that shows
    // characters) is left for a window of our own.
    FreeConsole();
    // On failure screen_ stays empty, which is what ready() reports.
    if (!AllocConsole())
        return;
    // CONOUT$ names the console's screen buffer even where standard output is redirected. Reading
    // the characters back needs GENERIC_READ as well.
    screen_.reset(CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                              nullptr));
}

ConsoleWindow::~ConsoleWindow() {
    // The buffer is closed and the console given up first; then the standard handles the process
    // had before are put back.
    screen_.reset();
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
    GetConsoleScreenBufferInfo(screen_.get(), &info);
    const DWORD cells = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
    DWORD written = 0;
    FillConsoleOutputCharacterW(screen_.get(), L' ', cells, COORD{0, 0}, &written);
    SetConsoleCursorPosition(screen_.get(), COORD{0, 0});
}

std::optional<DWORD> ConsoleWindow::run(const std::string& programPath,
                                        const std::string& arguments) {
    // Its standard handles are this console's; it is ended when it outlasts the wait.
    ChildProcess child(programPath, ChildOptions{arguments, std::nullopt, std::nullopt});
    return child.waitForExit();
}

std::vector<std::wstring> ConsoleWindow::lines() const {
    CONSOLE_SCREEN_BUFFER_INFO info = {};
    GetConsoleScreenBufferInfo(screen_.get(), &info);
    std::vector<std::wstring> lines;
    for (SHORT row = 0; row < info.dwSize.Y; ++row) {
        std::wstring line(static_cast<size_t>(info.dwSize.X), L' ');
        DWORD read = 0;
        ReadConsoleOutputCharacterW(screen_.get(), line.data(), static_cast<DWORD>(line.size()),
                                    COORD{0, row}, &read);
        line.resize(read);
        // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole row is
        // erased.
        line.erase(line.find_last_not_of(L' ') + 1);
        lines.push_back(line);
    }
    while (!lines.empty() && lines.back().empty())
        lines.pop_back();
    return lines;
}

std::optional<DWORD> ConsoleProgram::runIn(ConsoleWindow& console,
                                           const std::string& arguments) const {
    console.clear();
    return console.run(path_, arguments);
}

} // namespace console_run
