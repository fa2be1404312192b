#pragma once
// Helpers for tests that write to the real registry: a scratch key removed
// afterwards, and a guard that puts one value back as it was.

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

// Raw registry data: a type and its bytes.
struct RegistryData {
    DWORD type = REG_NONE;
    std::vector<BYTE> bytes;
    // Written and read with the W calls: text data is UTF-16, whatever this
    // program's code page is.
    bool wide = false;
};

// std::string as bytes, with or without the terminating NUL; may hold inner NULs.
std::vector<BYTE> Bytes(const std::string& text, bool terminated = true);
RegistryData Sz(const std::string& text);
RegistryData ExpandSz(const std::string& text);
RegistryData Dword(DWORD value);
// REG_MULTI_SZ: each entry with its NUL, then the closing NUL.
RegistryData MultiSz(const std::vector<std::string>& entries);
// REG_SZ of UTF-16 text with its NUL, written as such: its characters reach
// the registry whole whatever this program's code page.
RegistryData WideSz(const std::wstring& text);
// Registry text data up to its first NUL (ANSI data only).
std::string TextOf(const RegistryData& data);

// The HKLM key that holds the installation's registration, in the machine's
// native (64-bit on 64-bit Windows) view.
constexpr const char* NtCurrentVersion = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";
constexpr const char* WindowsCurrentVersion = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion";

// Reads a value directly; nothing when it is missing.
std::optional<RegistryData> ReadValue(HKEY root, const char* path, const char* name,
                                      REGSAM view = KEY_WOW64_64KEY);
// The same with the W calls: text data comes as UTF-16.
std::optional<RegistryData> ReadWideValue(HKEY root, const char* path, const char* name,
                                          REGSAM view = KEY_WOW64_64KEY);
void WriteValue(HKEY root, const char* path, const char* name, const RegistryData& data,
                REGSAM view = KEY_WOW64_64KEY);
void DeleteValue(HKEY root, const char* path, const char* name, REGSAM view = KEY_WOW64_64KEY);

// Remembers a value on construction and restores it (or deletes it, when it
// was missing) on destruction, byte for byte: it reads and writes with the W
// calls, so text in any script survives whatever this program's code page.
class SavedValue {
public:
    SavedValue(HKEY root, const char* path, const char* name, REGSAM view = KEY_WOW64_64KEY);
    ~SavedValue();
    SavedValue(const SavedValue&) = delete;
    SavedValue& operator=(const SavedValue&) = delete;

private:
    HKEY FRoot;
    std::string FPath;
    std::string FName;
    REGSAM FView;
    std::optional<RegistryData> FOriginal;
};

// Replaces a value for the lifetime of this object, then puts it back as it was.
class OverriddenValue {
public:
    OverriddenValue(HKEY root, const char* path, const char* name, const RegistryData& replacement,
                    REGSAM view = KEY_WOW64_64KEY);

private:
    SavedValue FSaved;
};

// A key created for one test and removed with everything below it.
class ScratchKey {
public:
    ScratchKey(HKEY root, const char* path, REGSAM view = KEY_WOW64_64KEY);
    ~ScratchKey();
    ScratchKey(const ScratchKey&) = delete;
    ScratchKey& operator=(const ScratchKey&) = delete;

    HKEY Handle() const { return FKey; }
    void Set(const char* name, const RegistryData& data);

private:
    HKEY FRoot;
    std::string FPath;
    REGSAM FView;
    HKEY FKey = nullptr;
};
