#pragma once
// TRegistry: reads values from one open key below a root key. Read access
// only; the key is closed when another is opened, on CloseKey and on
// destruction.

#include <hostprobe/Text.h>

#include <windows.h>

#include <utility>

namespace hostprobe {

// An open registry key, closed when released.
class RegistryKey {
public:
    RegistryKey() = default;
    explicit RegistryKey(HKEY handle) : FHandle(handle) {}
    ~RegistryKey() { Close(); }
    RegistryKey(RegistryKey&& other) noexcept : FHandle(std::exchange(other.FHandle, nullptr)) {}
    RegistryKey& operator=(RegistryKey&& other) noexcept;
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;

    HKEY Handle() const { return FHandle; }
    explicit operator bool() const { return FHandle != nullptr; }
    void Close();

private:
    HKEY FHandle = nullptr;
};

class TRegistry {
public:
    TRegistry() = default; // root key HKEY_CURRENT_USER, no key open
    TRegistry(const TRegistry&) = delete;
    TRegistry& operator=(const TRegistry&) = delete;

    HKEY RootKey() const { return FRootKey; }
    // Changing the root key closes the open key.
    void SetRootKey(HKEY root);

    // Opens `path` below the root key, read only, without creating it. A
    // leading backslash is dropped; an empty path opens the root key itself.
    // Returns false, silently, when the key cannot be opened.
    bool OpenKeyReadOnly(const Text& path);
    void CloseKey() { FCurrentKey.Close(); }

    // Reads a text value of the open key. A missing value, or one with no
    // data, reads as empty text. REG_SZ and REG_EXPAND_SZ read as their data
    // up to the first NUL, unexpanded. Any other type with data raises
    // ERegistryException "Invalid data type for '<name>'"; a failed fetch of
    // the data raises "Failed to get data for '<name>'".
    Text ReadString(const Text& name) const;

private:
    HKEY FRootKey = HKEY_CURRENT_USER;
    RegistryKey FCurrentKey;
};

} // namespace hostprobe
