/*
 * Moves raw data in and out of the real registry, directly or under guards that undo the change
 * when they go. Writes pass through SetValue, where the data's `wide` flag picks the A or W call,
 * and a failing status becomes an exception; a failed read gives an empty optional instead.
 * SavedValue pairs ReadWideValue with WriteValue, so the bytes it puts back are the bytes it read.
 */
#include "RegistryFixtures.h"

#include <cstring>
#include <stdexcept>

namespace {
void Check(LONG status, const char* what) {
    if (status != ERROR_SUCCESS)
        throw std::runtime_error(std::string(what) + " failed with " + std::to_string(status));
}

// Value names here are ASCII.
std::wstring WideName(const char* name) {
    // Each char becomes one wchar_t with no code page conversion, which is right only for ASCII.
    return std::wstring(name, name + std::strlen(name));
}

// For string types the A call converts the bytes from the ANSI code page, while the W call stores
// them as they are. Data must therefore go back through the same kind of call that read it.
LONG SetValue(HKEY key, const char* name, const RegistryData& data) {
    const DWORD size = static_cast<DWORD>(data.bytes.size());
    if (data.wide)
        return RegSetValueExW(key, WideName(name).c_str(), 0, data.type, data.bytes.data(), size);
    return RegSetValueExA(key, name, 0, data.type, data.bytes.data(), size);
}

HKEY OpenForWriting(HKEY root, const char* path, REGSAM view) {
    HKEY key = nullptr;
    // Opens the key, or creates it when it is missing. The caller closes the handle.
    Check(RegCreateKeyExA(root, path, 0, nullptr, 0, KEY_ALL_ACCESS | view, nullptr, &key, nullptr),
          "RegCreateKeyExA");
    return key;
}
} // namespace

std::vector<BYTE> Bytes(const std::string& text, bool terminated) {
    std::vector<BYTE> bytes(text.begin(), text.end());
    if (terminated)
        bytes.push_back(0);
    return bytes;
}

RegistryData Sz(const std::string& text) {
    return {REG_SZ, Bytes(text)};
}
RegistryData ExpandSz(const std::string& text) {
    return {REG_EXPAND_SZ, Bytes(text)};
}
RegistryData Dword(DWORD value) {
    const auto* p = reinterpret_cast<const BYTE*>(&value);
    return {REG_DWORD, std::vector<BYTE>(p, p + sizeof value)};
}

RegistryData MultiSz(const std::vector<std::string>& entries) {
    RegistryData data{REG_MULTI_SZ, {}};
    // {"a", "bc"} becomes the six bytes a 0 b c 0 0; an empty list becomes the closing NUL alone.
    for (const std::string& entry : entries) {
        const auto bytes = Bytes(entry);
        data.bytes.insert(data.bytes.end(), bytes.begin(), bytes.end());
    }
    data.bytes.push_back(0);
    return data;
}

RegistryData WideSz(const std::wstring& text) {
    // c_str() guarantees the NUL that the extra element counts: two characters take (2 + 1) * 2 =
    // 6 bytes.
    const auto* p = reinterpret_cast<const BYTE*>(text.c_str());
    return {REG_SZ, std::vector<BYTE>(p, p + (text.size() + 1) * sizeof(wchar_t)), true};
}

std::string TextOf(const RegistryData& data) {
    const auto* text = reinterpret_cast<const char*>(data.bytes.data());
    // The registry may hold text without a NUL, so the search stops at the end of the bytes.
    return std::string(text, strnlen(text, data.bytes.size()));
}

std::optional<RegistryData> ReadValue(HKEY root, const char* path, const char* name, REGSAM view) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, path, 0, KEY_READ | view, &key) != ERROR_SUCCESS)
        return std::nullopt;
    RegistryData data;
    DWORD size = 0;
    std::optional<RegistryData> result;
    // The first query, without a buffer, gets the size; the second fills the buffer and reports
    // the bytes delivered. If the value grows in between, the second fails and the result stays
    // empty.
    if (RegQueryValueExA(key, name, nullptr, &data.type, nullptr, &size) == ERROR_SUCCESS) {
        data.bytes.resize(size);
        if (RegQueryValueExA(key, name, nullptr, &data.type, data.bytes.data(), &size) ==
            ERROR_SUCCESS) {
            data.bytes.resize(size);
            result = data;
        }
    }
    RegCloseKey(key);
    return result;
}

std::optional<RegistryData> ReadWideValue(HKEY root, const char* path, const char* name,
                                          REGSAM view) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, path, 0, KEY_READ | view, &key) != ERROR_SUCCESS)
        return std::nullopt;
    const std::wstring wideName = WideName(name);
    RegistryData data;
    // Makes a later WriteValue of this data use the W call too.
    data.wide = true;
    DWORD size = 0;
    std::optional<RegistryData> result;
    if (RegQueryValueExW(key, wideName.c_str(), nullptr, &data.type, nullptr, &size) ==
        ERROR_SUCCESS) {
        data.bytes.resize(size);
        if (RegQueryValueExW(key, wideName.c_str(), nullptr, &data.type, data.bytes.data(),
                             &size) == ERROR_SUCCESS) {
            data.bytes.resize(size);
            result = data;
        }
    }
    RegCloseKey(key);
    return result;
}

void WriteValue(HKEY root, const char* path, const char* name, const RegistryData& data,
                REGSAM view) {
    const HKEY key = OpenForWriting(root, path, view);
    // The status is kept until the key is closed, because Check may throw and would leave the
    // handle open.
    const LONG status = SetValue(key, name, data);
    RegCloseKey(key);
    Check(status, "RegSetValueEx");
}

void DeleteValue(HKEY root, const char* path, const char* name, REGSAM view) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, path, 0, KEY_SET_VALUE | view, &key) != ERROR_SUCCESS)
        return;
    RegDeleteValueA(key, name);
    RegCloseKey(key);
}

SavedValue::SavedValue(HKEY root, const char* path, const char* name, REGSAM view)
    : FRoot(root), FPath(path), FName(name), FView(view),
      FOriginal(ReadWideValue(root, path, name, view)) {}

SavedValue::~SavedValue() {
    // An exception leaving a destructor would end the program, so a failed restore is dropped.
    try {
        if (FOriginal)
            WriteValue(FRoot, FPath.c_str(), FName.c_str(), *FOriginal, FView);
        else
            DeleteValue(FRoot, FPath.c_str(), FName.c_str(), FView);
    } catch (const std::exception&) {
        // Nothing more can be done from a destructor.
    }
}

OverriddenValue::OverriddenValue(HKEY root, const char* path, const char* name,
                                 const RegistryData& replacement, REGSAM view)
    : FSaved(root, path, name, view) {
    // FSaved has read the original by now. If this write throws, FSaved is still destroyed and
    // restores the value.
    WriteValue(root, path, name, replacement, view);
}

ScratchKey::ScratchKey(HKEY root, const char* path, REGSAM view)
    : FRoot(root), FPath(path), FView(view), FKey(OpenForWriting(root, path, view)) {}

ScratchKey::~ScratchKey() {
    RegCloseKey(FKey);
    HKEY parent = nullptr;
    const auto slash = FPath.rfind('\\');
    // Splits at the last backslash: "A\B\C" gives parent "A\B" and leaf "C". Without a backslash
    // the parent path is empty, which opens FRoot itself.
    const std::string parentPath =
        slash == std::string::npos ? std::string() : FPath.substr(0, slash);
    const std::string leaf = slash == std::string::npos ? FPath : FPath.substr(slash + 1);
    if (RegOpenKeyExA(FRoot, parentPath.c_str(), 0, KEY_ALL_ACCESS | FView, &parent) ==
        ERROR_SUCCESS) {
        RegDeleteTreeA(parent, leaf.c_str());
        RegCloseKey(parent);
    }
}

void ScratchKey::Set(const char* name, const RegistryData& data) {
    Check(SetValue(FKey, name, data), "RegSetValueEx");
}
