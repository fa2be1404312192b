// A program for the child-process tests, doing what its arguments say, in
// order:
//   write OUT ERR   writes OUT bytes to standard output and ERR bytes to
//                   standard error, a few kilobytes to each in turn
//   echo ARG...     writes each further argument on a line of its own
//   path            writes its own path on a line
//   sleep MS        writes "pid <its id>" on a line, then sleeps
//   spawn ARG...    starts itself with the further arguments, sharing its
//                   standard handles, writes "child <its id>" and goes on
//   exit CODE       ends with that exit code
// Text goes out as UTF-8; lines end in LF.
#include "support/ProgramFiles.h"
#include "support/UniqueHandle.h"
#include "support/WideText.h"

#include <windows.h>
#include <shellapi.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

void Write(DWORD stream, const std::string& bytes) {
    DWORD written = 0;
    WriteFile(GetStdHandle(stream), bytes.data(), static_cast<DWORD>(bytes.size()), &written,
              nullptr);
}

// The bytes the tests expect: the alphabet over and over.
std::string Pattern(size_t from, size_t count) {
    std::string bytes(count, '\0');
    for (size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<char>('a' + (from + i) % 26);
    return bytes;
}

void WriteBoth(size_t outputBytes, size_t errorBytes) {
    constexpr size_t kChunk = 4096;
    for (size_t out = 0, err = 0; out < outputBytes || err < errorBytes;) {
        const size_t outChunk = std::min(kChunk, outputBytes - out);
        Write(STD_OUTPUT_HANDLE, Pattern(out, outChunk));
        out += outChunk;
        const size_t errChunk = std::min(kChunk, errorBytes - err);
        Write(STD_ERROR_HANDLE, Pattern(err, errChunk));
        err += errChunk;
    }
}

void Spawn(const std::vector<std::wstring>& arguments) {
    std::wstring commandLine = L"\"" + WideOf(OwnPath()) + L"\"";
    for (const std::wstring& argument : arguments)
        commandLine += L" \"" + argument + L"\"";
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION started = {};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                        &startup, &started))
        ExitProcess(101);
    UniqueHandle process(started.hProcess);
    UniqueHandle thread(started.hThread);
    Write(STD_OUTPUT_HANDLE, "child " + std::to_string(started.dwProcessId) + "\n");
}

} // namespace

int main() {
    int count = 0;
    LPWSTR* list = CommandLineToArgvW(GetCommandLineW(), &count);
    const std::vector<std::wstring> arguments(list + 1, list + count);
    LocalFree(list);

    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::wstring& command = arguments[i];
        auto number = [&] { return i + 1 < arguments.size() ? std::stoul(arguments[++i]) : 0ul; };
        if (command == L"write") {
            const size_t out = number();
            WriteBoth(out, number());
        } else if (command == L"echo") {
            for (++i; i < arguments.size(); ++i)
                Write(STD_OUTPUT_HANDLE, Utf8Of(arguments[i]) + "\n");
        } else if (command == L"path") {
            Write(STD_OUTPUT_HANDLE, OwnPath() + "\n");
        } else if (command == L"sleep") {
            const DWORD sleep = number();
            Write(STD_OUTPUT_HANDLE, "pid " + std::to_string(GetCurrentProcessId()) + "\n");
            Sleep(sleep);
        } else if (command == L"spawn") {
            Spawn(std::vector<std::wstring>(arguments.begin() + static_cast<long>(i) + 1,
                                            arguments.end()));
            break;
        } else if (command == L"exit") {
            ExitProcess(static_cast<UINT>(number()));
        } else {
            Write(STD_ERROR_HANDLE, "unknown command " + Utf8Of(command) + "\n");
            return 100;
        }
    }
    return 0;
}
