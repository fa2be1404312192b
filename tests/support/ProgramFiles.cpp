/*
 * Finds where modules lie and makes temporary copies of files. Paths are kept in UTF-8 and widened
 * by FileCallPath just before a system call. FileCopy notes each folder it creates, so that
 * cleaning up removes those and no others.
 */
#include "ProgramFiles.h"

#include "WideText.h"

#include <stdexcept>

std::string ModulePath(HMODULE module) {
    // The system truncates when the buffer is too small: grow it until the
    // whole path and its terminating NUL fit.
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(module, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            throw std::runtime_error("cannot read a module's path (error " +
                                     std::to_string(GetLastError()) + ")");
        // A truncated read returns the buffer's size, 260 at first, so only a smaller length
        // proves the path whole.
        if (length < path.size()) {
            path.resize(length);
            return Utf8Of(path);
        }
        path.resize(path.size() * 2);
    }
}

std::string OwnPath() {
    return ModulePath(nullptr);
}

std::string OwnFolder() {
    const std::string path = OwnPath();
    return path.substr(0, path.find_last_of("\\/") + 1);
}

std::wstring FileCallPath(const std::string& path) {
    const bool drivePath = path.size() > 2 && path[1] == ':' && path[2] == '\\';
    return drivePath ? L"\\\\?\\" + WideOf(path) : WideOf(path);
}

FileCopy::FileCopy(const std::string& sourcePath, const std::string& targetPath)
    : FPath(targetPath) {
    // Starts after "C:\": for "C:\a\b\x.exe" it makes "C:\a", then "C:\a\b". Creating an existing
    // folder fails, so it is not noted.
    for (auto slash = targetPath.find('\\', 3); slash != std::string::npos;
         slash = targetPath.find('\\', slash + 1)) {
        const std::string folder = targetPath.substr(0, slash);
        if (CreateDirectoryW(FileCallPath(folder).c_str(), nullptr))
            FMadeFolders.push_back(folder);
    }
    if (!CopyFileW(FileCallPath(sourcePath).c_str(), FileCallPath(targetPath).c_str(), FALSE)) {
        // Saved before the cleanup's own calls can change it.
        const DWORD error = GetLastError();
        RemoveMadeFolders();
        throw std::runtime_error("cannot copy " + sourcePath + " to " + targetPath + " (error " +
                                 std::to_string(error) + ")");
    }
}

FileCopy::~FileCopy() {
    DeleteFileW(FileCallPath(FPath).c_str());
    RemoveMadeFolders();
}

void FileCopy::RemoveMadeFolders() {
    // Innermost first, as only empty folders can be removed.
    for (auto folder = FMadeFolders.rbegin(); folder != FMadeFolders.rend(); ++folder)
        RemoveDirectoryW(FileCallPath(*folder).c_str());
    FMadeFolders.clear();
}
