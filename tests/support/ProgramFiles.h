#pragma once
// The programs a test starts: where the running one lies, and copies of one
// under another name or in other folders. Paths are UTF-8 and may hold any
// character and be longer than MAX_PATH; they reach the system through the
// wide calls.
#include <windows.h>

#include <string>
#include <vector>

// The full path of a loaded module (null: the running program), however long.
std::string ModulePath(HMODULE module);
// The full path of the running program.
std::string OwnPath();
// The folder of the running program, with its trailing backslash.
std::string OwnFolder();

// The path as the wide file calls take it: a full path gets the
// extended-length prefix, which lifts the MAX_PATH limit.
std::wstring FileCallPath(const std::string& path);

// A copy of a file at `targetPath`, a full path with a drive letter, for the
// life of the object, in folders made as needed; the copy and the folders made
// for it are removed again. Throws std::runtime_error when the copy cannot be
// made.
class FileCopy {
public:
    FileCopy(const std::string& sourcePath, const std::string& targetPath);
    ~FileCopy();
    FileCopy(const FileCopy&) = delete;
    FileCopy& operator=(const FileCopy&) = delete;
    const std::string& path() const { return FPath; }

private:
    void RemoveMadeFolders();

    std::string FPath;
    std::vector<std::string> FMadeFolders; // outermost first
};
