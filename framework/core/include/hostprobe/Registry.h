#pragma once
// TRegistry: reads values from one open key below a root key, in the
// registry view of the process unless asked for another. Read access only;
// the key is closed when another is opened, on CloseKey and on destruction.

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

// Which view of the registry a 32-bit program on 64-bit Windows (or a 64-bit
// one) reads: 64-bit Windows keeps separate 32- and 64-bit copies of parts of
// HKEY_LOCAL_MACHINE\SOFTWARE (the 32-bit one under WOW6432Node).
enum class TRegistryView {
    Process, // the process's own, as Windows gives it: the 32-bit copy to a 32-bit program
    View32,  // the 32-bit copy, also from a 64-bit program
    View64,  // the 64-bit copy, also from a 32-bit program on 64-bit Windows
};

class TRegistry {
public:
    // Root key HKEY_CURRENT_USER, no key open. The key is opened in `view`;
    // where there is only one view (32-bit Windows) every view is that one.
    explicit TRegistry(TRegistryView view = TRegistryView::Process) : FView(view) {}
    TRegistry(const TRegistry&) = delete;
    TRegistry& operator=(const TRegistry&) = delete;

    HKEY RootKey() const { return FRootKey; }
    // Changing the root key closes the open key.
    void SetRootKey(HKEY root);

    TRegistryView View() const { return FView; }
    // Changing the view closes the open key.
    void SetView(TRegistryView view) {
        CloseKey();
        FView = view;
    }

    // Opens `path` below the root key, read only, without creating it. A
    // leading backslash is dropped; an empty path opens the root key itself.
    // Returns false, silently, when the key cannot be opened.
    bool OpenKeyReadOnly(const Text& path);
    void CloseKey() { FCurrentKey.Close(); }
    // The open key, for the system's own registry calls; null when none is
    // open. It stays this object's, which closes it.
    HKEY CurrentKey() const { return FCurrentKey.Handle(); }

    // Reads a text value of the open key. A missing value, or one with no
    // data, reads as empty text. REG_SZ and REG_EXPAND_SZ read as their data
    // up to the first NUL, unexpanded. Any other type with data raises
    // ERegistryException "Invalid data type for '<name>'"; a failed fetch of
    // the data raises "Failed to get data for '<name>'".
    Text ReadString(const Text& name) const;

private:
    HKEY FRootKey = HKEY_CURRENT_USER;
    TRegistryView FView;
    RegistryKey FCurrentKey;
};

} // namespace hostprobe
