// Registry keys: opened read only in a registry view, and closed by their
// owner. In a file of their own, apart from TRegistry and its errors, for
// hostprobe.dll, which opens a key and raises nothing.
#include <hostprobe/Registry.h>

#include "RegistryText.h"
#include "SystemCalls.h"

namespace hostprobe {

RegistryKey& RegistryKey::operator=(RegistryKey&& other) noexcept {
    if (this != &other) {
        Close();
        FHandle = std::exchange(other.FHandle, nullptr);
    }
    return *this;
}

void RegistryKey::Close() {
    if (FHandle)
        System().CloseRegistryKey(std::exchange(FHandle, nullptr));
}

namespace {
constexpr bool kProcessIs64Bit = sizeof(void*) == 8;

// The flag that opens `view` in this process: only where it names another
// view than the process's own, a 32-bit process under WoW64 asking for the
// 64-bit copy or a 64-bit process asking for the 32-bit one. Elsewhere there
// is nothing to choose, and the flag is left out (Windows 2000 refuses it).
REGSAM ViewAccess(TRegistryView view) {
    switch (view) {
    case TRegistryView::View64:
        return System().IsWow64() ? KEY_WOW64_64KEY : 0; // never true in a 64-bit process
    case TRegistryView::View32:
        return kProcessIs64Bit ? KEY_WOW64_32KEY : 0;
    case TRegistryView::Process:
        break;
    }
    return 0;
}
} // namespace

RegistryKey OpenRegistryKeyReadOnly(HKEY root, const char* path, TRegistryView view) {
    if (*path == '\\')
        ++path;
    const REGSAM access = KEY_READ | ViewAccess(view);
    HKEY opened = nullptr;
    if (System().OpenRegistryKey(root, path, 0, access, &opened) != ERROR_SUCCESS)
        return RegistryKey();
    return RegistryKey(opened);
}

} // namespace hostprobe
