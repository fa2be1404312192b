#include <hostprobe/Hostprobe.h>

#include <hostprobe/Exceptions.h>
#include <hostprobe/Registry.h>
#include <hostprobe/TextConversions.h>

#include "SystemCalls.h"

#include <cstring>
#include <string>
#include <vector>

namespace hostprobe {

namespace {

// The buffer's text up to its first NUL, never reading past its end.
Text TextOf(const std::vector<char>& buffer) {
    return Text(buffer.data(), strnlen(buffer.data(), buffer.size()));
}

// Asks a name query (GetComputerNameA, GetUserNameA) with a buffer of
// `initialSize` bytes. When the system says the buffer was too small it asks
// once more with the size it names, so a long name comes back whole. Any
// other failure gives empty text.
template <class Query> Text QueryName(DWORD initialSize, Query query) {
    std::vector<char> buffer(initialSize, '\0');
    DWORD size = initialSize;
    if (query(buffer.data(), &size))
        return TextOf(buffer);
    const DWORD error = GetLastError();
    if ((error != ERROR_BUFFER_OVERFLOW && error != ERROR_INSUFFICIENT_BUFFER) ||
        size <= initialSize)
        return Text();
    buffer.assign(size, '\0');
    return query(buffer.data(), &size) ? TextOf(buffer) : Text();
}

// Asks a directory query (GetSystemDirectoryA, GetWindowsDirectoryA) with a
// buffer of MAX_PATH + 1 bytes, and once more with the size the system names
// when the path is longer. A failure gives empty text.
template <class Query> Text QueryDirectory(std::vector<char>& buffer, Query query) {
    std::fill(buffer.begin(), buffer.end(), '\0');
    UINT result = query(buffer.data(), static_cast<UINT>(buffer.size()));
    if (result >= buffer.size()) {
        buffer.assign(result, '\0');
        result = query(buffer.data(), static_cast<UINT>(buffer.size()));
        if (result >= buffer.size())
            return Text();
    }
    return result == 0 ? Text() : TextOf(buffer);
}

const char* PlatformName(DWORD id) {
    switch (id) {
    case VER_PLATFORM_WIN32s:
        return "Windows 3.1";
    case VER_PLATFORM_WIN32_WINDOWS:
        return "Windows 95";
    case VER_PLATFORM_WIN32_NT:
        return "Windows NT";
    default:
        return "";
    }
}

const char* RegistrationKey(DWORD id) {
    switch (id) {
    case VER_PLATFORM_WIN32_WINDOWS:
        return "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion";
    case VER_PLATFORM_WIN32_NT:
        return "\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";
    default:
        return ""; // the root key itself
    }
}

} // namespace

THostprobe::THostprobe(TComponent* owner) : TComponent(owner) {
    QueryComputerName();
    QueryUserName();
    QueryDirectories();
    QueryOSVersion();
    QueryRegistration(); // chooses its key by the platform found just before
}

void THostprobe::QueryComputerName() {
    FComputerName = QueryName(MAX_COMPUTERNAME_LENGTH + 1, [](LPSTR buffer, LPDWORD size) {
        return System().ReadComputerName(buffer, size);
    });
}

void THostprobe::QueryUserName() {
    FUserName = QueryName(
        50, [](LPSTR buffer, LPDWORD size) { return System().ReadUserName(buffer, size); });
}

void THostprobe::QueryDirectories() {
    std::vector<char> buffer(MAX_PATH + 1);
    FSysDir = QueryDirectory(
        buffer, [](LPSTR b, UINT size) { return System().ReadSystemDirectory(b, size); });
    FWinDir = QueryDirectory(
        buffer, [](LPSTR b, UINT size) { return System().ReadWindowsDirectory(b, size); });
}

void THostprobe::QueryOSVersion() {
    OSVERSIONINFOA info{};
    static_assert(sizeof info == 148, "the version record is 148 bytes");
    info.dwOSVersionInfoSize = sizeof info;
    if (!System().ReadVersion(&info))
        return;

    const Text servicePack(info.szCSDVersion, strnlen(info.szCSDVersion, sizeof info.szCSDVersion));
    // "%d.%d (%d.%s)": each number as signed decimal, the build's low 16 bits only.
    FOSVersion = FormatMessageN(
        "%s.%s (%s.%s)", {TextFromInt(static_cast<int>(info.dwMajorVersion)),
                          TextFromInt(static_cast<int>(info.dwMinorVersion)),
                          TextFromInt(static_cast<int>(info.dwBuildNumber & 0xFFFF)), servicePack});
    FPlatformId = info.dwPlatformId;
    FOSPlatform = PlatformName(FPlatformId);
}

void THostprobe::QueryRegistration() {
    // The machine's own (64-bit) copy, also for a 32-bit program on 64-bit
    // Windows: the separate 32-bit copy is not kept current.
    TRegistry registry(TRegistryView::View64);
    registry.SetRootKey(HKEY_LOCAL_MACHINE);
    if (!registry.OpenKeyReadOnly(RegistrationKey(FPlatformId)))
        return;
    FRegOwner = registry.ReadString("RegisteredOwner");
    FRegCompany = registry.ReadString("RegisteredOrganization");
}

std::vector<TPublishedProperty> THostprobe::PublishedProperties() const {
    return ClassProperties();
}

std::vector<TPublishedProperty> THostprobe::ClassProperties() {
    auto reader = [](const Text& (THostprobe::*read)() const) {
        return [read](const TComponent& component) {
            return (static_cast<const THostprobe&>(component).*read)();
        };
    };
    return {
        {"ComputerName", reader(&THostprobe::ComputerName)},
        {"UserName", reader(&THostprobe::UserName)},
        {"WinDir", reader(&THostprobe::WinDir)},
        {"SysDir", reader(&THostprobe::SysDir)},
        {"RegOwner", reader(&THostprobe::RegOwner)},
        {"RegCompany", reader(&THostprobe::RegCompany)},
        {"OSVersion", reader(&THostprobe::OSVersion)},
        {"OSPlatform", reader(&THostprobe::OSPlatform)},
    };
}

void THostprobe::Register() {
    RegisterComponentClass<THostprobe>("THostprobe");
}

} // namespace hostprobe
