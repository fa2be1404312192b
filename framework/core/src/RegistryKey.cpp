// Registry keys: opened read only in a registry view, and closed by their
// owner. In a file of their own, apart from TRegistry's reading and its
// errors, for what opens a key and raises nothing (the facts read as UTF-16).
#include <hostprobe/Registry.h>

#include <hostprobe/system/SystemCalls.h>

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

void TRegistry::SetRootKey(HKEY root) {
    CloseKey();
    FRootKey = root;
}

bool TRegistry::OpenKeyReadOnly(const Text& path) {
    CloseKey();
    const char* subKey = path.c_str();
    if (*subKey == '\\')
        ++subKey;
    HKEY opened = nullptr;
    if (System().OpenRegistryKey(FRootKey, subKey, 0, KEY_READ | ViewAccess(FView), &opened) !=
        ERROR_SUCCESS)
        return false;
    FCurrentKey = RegistryKey(opened);
    return true;
}

} // namespace hostprobe
