#include "ChildProcess.h"

#include "ProgramFiles.h"
#include "WideText.h"

#include <atomic>
#include <stdexcept>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// How long the pipes may stay quiet after the program has ended before the
// run stops reading: only a child of the program that inherited them can
// still be writing then.
constexpr milliseconds kQuietAfterExit{200};
constexpr DWORD kPipeBufferSize = 64 * 1024;

DWORD MillisecondsUntil(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<DWORD>(left) : 0;
}

// The system starts no program by a path of MAX_PATH characters or more, but
// one by the short (8.3) form of such a path, where the volume keeps short
// names: Windows takes it as a plain path, Wine only with the extended-length
// prefix. The forms to try, in turn.
std::vector<std::wstring> StartablePaths(const std::string& programPath) {
    const std::wstring path = WideOf(programPath);
    if (path.size() < MAX_PATH)
        return {path};
    const std::wstring callPath = FileCallPath(programPath);
    std::wstring shortPath(GetShortPathNameW(callPath.c_str(), nullptr, 0), L'\0');
    shortPath.resize(GetShortPathNameW(callPath.c_str(), shortPath.data(),
                                       static_cast<DWORD>(shortPath.size())));
    const std::wstring prefix = L"\\\\?\\";
    if (shortPath.size() <= prefix.size() || shortPath.compare(0, prefix.size(), prefix) != 0)
        return {path};
    return {shortPath.substr(prefix.size()), shortPath};
}

// One of the program's output streams: a pipe whose writing end the program
// inherits, read here without blocking (overlapped), so that one full pipe
// never waits for the other.
class PipeReader {
public:
    explicit PipeReader(std::string& sink) : FSink(sink), FBuffer(kPipeBufferSize) {
        static std::atomic<unsigned> counter{0};
        const std::wstring name = L"\\\\.\\pipe\\hostprobe-tests-" +
                                  std::to_wstring(GetCurrentProcessId()) + L"-" +
                                  std::to_wstring(counter++);
        FPipe.reset(CreateNamedPipeW(
            name.c_str(),
            PIPE_ACCESS_INBOUND | FILE_FLAG_OVERLAPPED | FILE_FLAG_FIRST_PIPE_INSTANCE,
            PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT, 1, 0, kPipeBufferSize, 0, nullptr));
        SECURITY_ATTRIBUTES inheritable = {sizeof inheritable, nullptr, TRUE};
        if (FPipe)
            FChildEnd.reset(CreateFileW(name.c_str(), GENERIC_WRITE | FILE_READ_ATTRIBUTES, 0,
                                        &inheritable, OPEN_EXISTING, 0, nullptr));
        FEvent.reset(CreateEventW(nullptr, TRUE, FALSE, nullptr));
        if (!FPipe || !FChildEnd || !FEvent)
            throw std::runtime_error("cannot make a pipe (error " + std::to_string(GetLastError()) +
                                     ")");
        FOverlapped.hEvent = FEvent.get();
    }
    ~PipeReader() { StopReading(); }
    PipeReader(const PipeReader&) = delete;
    PipeReader& operator=(const PipeReader&) = delete;

    HANDLE ChildEnd() const { return FChildEnd.get(); }
    // Once the program holds its copy, the pipe ends when the program does.
    void CloseChildEnd() { FChildEnd.reset(); }
    bool Reading() const { return FPending; }
    HANDLE Event() const { return FEvent.get(); }

    // Leaves one read waiting for what comes, or finds the pipe ended.
    void StartReading() {
        if (ReadFile(FPipe.get(), FBuffer.data(), kPipeBufferSize, nullptr, &FOverlapped)) {
            SetEvent(FEvent.get()); // done at once: taken up at the next wait
            FPending = true;
        } else {
            FPending = GetLastError() == ERROR_IO_PENDING;
        }
    }

    // Takes what the read got, once its event is set, and starts the next.
    void TakeReadAndGoOn() {
        DWORD read = 0;
        FPending = false;
        if (!GetOverlappedResult(FPipe.get(), &FOverlapped, &read, FALSE))
            return; // the pipe has ended (or failed): no more to read
        FSink.append(FBuffer.data(), read);
        StartReading();
    }

    // Cancels a waiting read; the buffer and the OVERLAPPED stay until the
    // system has let go of them.
    void StopReading() {
        if (!FPending)
            return;
        CancelIoEx(FPipe.get(), &FOverlapped);
        DWORD read = 0;
        if (GetOverlappedResult(FPipe.get(), &FOverlapped, &read, TRUE))
            FSink.append(FBuffer.data(), read);
        FPending = false;
    }

private:
    std::string& FSink;
    std::vector<char> FBuffer;
    UniqueHandle FPipe;
    UniqueHandle FChildEnd;
    UniqueHandle FEvent;
    OVERLAPPED FOverlapped = {};
    bool FPending = false;
};

} // namespace

ChildProcess::ChildProcess(const std::string& programPath, const ChildOptions& options) {
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    if (options.showCommand) {
        startup.dwFlags |= STARTF_USESHOWWINDOW;
        startup.wShowWindow = *options.showCommand;
    }
    if (options.standardHandles) {
        startup.dwFlags |= STARTF_USESTDHANDLES;
        startup.hStdInput = options.standardHandles->input;
        startup.hStdOutput = options.standardHandles->output;
        startup.hStdError = options.standardHandles->error;
    }
    std::wstring arguments;
    if (!options.arguments.empty())
        arguments = L" " + WideOf(options.arguments);
    PROCESS_INFORMATION started = {};
    DWORD firstError = ERROR_SUCCESS;
    for (const std::wstring& path : StartablePaths(programPath)) {
        std::wstring commandLine = L"\"" + path + L"\"" + arguments;
        if (CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr,
                           options.standardHandles.has_value(), 0, nullptr, nullptr, &startup,
                           &started))
            break;
        if (firstError == ERROR_SUCCESS)
            firstError = GetLastError();
    }
    if (!started.hProcess)
        throw std::runtime_error("cannot start " + programPath + " (error " +
                                 std::to_string(firstError) + ")");
    UniqueHandle thread(started.hThread);
    FProcess.reset(started.hProcess);
    FId = started.dwProcessId;
}

ChildProcess::~ChildProcess() {
    if (FProcess && !hasEnded())
        terminate();
}

bool ChildProcess::hasEnded() const {
    return WaitForSingleObject(FProcess.get(), 0) == WAIT_OBJECT_0;
}

std::optional<DWORD> ChildProcess::waitForExit(milliseconds limit) const {
    if (WaitForSingleObject(FProcess.get(), static_cast<DWORD>(limit.count())) != WAIT_OBJECT_0)
        return std::nullopt;
    DWORD exitCode = 0;
    GetExitCodeProcess(FProcess.get(), &exitCode);
    return exitCode;
}

void ChildProcess::terminate() {
    TerminateProcess(FProcess.get(), 255);
    WaitForSingleObject(FProcess.get(), static_cast<DWORD>(kWaitLimit.count()));
}

ChildRun RunChild(const std::string& programPath, const std::string& arguments,
                  milliseconds limit) {
    ChildRun run;
    PipeReader output(run.output);
    PipeReader errors(run.errors);
    SECURITY_ATTRIBUTES inheritable = {sizeof inheritable, nullptr, TRUE};
    UniqueHandle input(CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                   &inheritable, OPEN_EXISTING, 0, nullptr));

    const auto start = Clock::now();
    const auto deadline = start + limit;
    ChildOptions options;
    options.arguments = arguments;
    options.standardHandles = StandardHandles{input.get(), output.ChildEnd(), errors.ChildEnd()};
    ChildProcess child(programPath, options);
    output.CloseChildEnd();
    errors.CloseChildEnd();
    input.reset();
    output.StartReading();
    errors.StartReading();

    bool ended = false;
    bool killed = false;
    auto quietUntil = Clock::time_point::max();
    for (;;) {
        std::vector<HANDLE> signals;
        std::vector<PipeReader*> readers;
        for (PipeReader* reader : {&output, &errors}) {
            if (reader->Reading()) {
                signals.push_back(reader->Event());
                readers.push_back(reader);
            }
        }
        if (!ended)
            signals.push_back(child.handle());
        if (signals.empty())
            break;
        const DWORD wait = ended ? MillisecondsUntil(quietUntil) : MillisecondsUntil(deadline);
        const DWORD signalled =
            WaitForMultipleObjects(static_cast<DWORD>(signals.size()), signals.data(), FALSE, wait);
        if (signalled == WAIT_TIMEOUT || signalled == WAIT_FAILED) {
            if (ended)
                break; // only a child of the program still holds the pipes
            child.terminate();
            killed = true;
        } else if (signalled >= WAIT_OBJECT_0 + readers.size()) {
            // The program has ended: what it wrote is in the pipes now.
        } else {
            readers[signalled - WAIT_OBJECT_0]->TakeReadAndGoOn();
            if (!ended)
                continue;
        }
        ended = true;
        quietUntil = Clock::now() + kQuietAfterExit;
    }
    output.StopReading();
    errors.StopReading();
    run.elapsed = Clock::now() - start;
    if (!killed)
        run.exitCode = child.waitForExit(milliseconds(0));
    return run;
}
