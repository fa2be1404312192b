#include <hostprobe/Registry.h>

#include <hostprobe/Exceptions.h>

#include "SystemCalls.h"

#include <algorithm>
#include <cstring>
#include <vector>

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

void TRegistry::SetRootKey(HKEY root) {
    CloseKey();
    FRootKey = root;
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

bool TRegistry::OpenKeyReadOnly(const Text& path) {
    CloseKey();
    const char* subKey = path.c_str();
    if (*subKey == '\\')
        ++subKey;
    const REGSAM access = KEY_READ | ViewAccess(FView);
    HKEY opened = nullptr;
    if (System().OpenRegistryKey(FRootKey, subKey, 0, access, &opened) != ERROR_SUCCESS)
        return false;
    FCurrentKey = RegistryKey(opened);
    return true;
}

Text TRegistry::ReadString(const Text& name) const {
    const HKEY key = FCurrentKey.Handle();
    if (!key)
        return Text();
    DWORD type = REG_NONE;
    DWORD size = 0;
    if (System().ReadRegistryValue(key, name.c_str(), &type, nullptr, &size) != ERROR_SUCCESS ||
        size == 0)
        return Text();

    // Room for the data and a terminating NUL of our own.
    std::vector<char> data(static_cast<size_t>(size) + 1, '\0');
    DWORD fetched = size;
    if (System().ReadRegistryValue(key, name.c_str(), &type, reinterpret_cast<LPBYTE>(data.data()),
                                   &fetched) != ERROR_SUCCESS)
        Raise(ERegistryException(FormatMessage1("Failed to get data for '%s'", name)));
    if (type != REG_SZ && type != REG_EXPAND_SZ)
        Raise(ERegistryException(FormatMessage1("Invalid data type for '%s'", name)));
    // The data need not end in a NUL: read no further than the fetched bytes.
    const size_t length = std::min<size_t>(fetched, size);
    return Text(data.data(), strnlen(data.data(), length));
}

} // namespace hostprobe
