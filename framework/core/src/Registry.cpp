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

bool TRegistry::OpenKeyReadOnly(const Text& path) {
    CloseKey();
    const char* subKey = path.c_str();
    if (*subKey == '\\')
        ++subKey;
    // A 32-bit program on 64-bit Windows reads the machine's own (64-bit)
    // view, not the separate 32-bit copy, which Windows does not keep current.
    REGSAM access = KEY_READ;
    if (System().IsWow64())
        access |= KEY_WOW64_64KEY;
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
