#include <hostprobe/Hostprobe.h>

#include <hostprobe/Registry.h>

#include "FactRules.h"

#include <vector>

namespace hostprobe {

THostprobe::THostprobe(TComponent* owner) : TComponent(owner) {
    QueryComputerName();
    QueryUserName();
    QueryDirectories();
    QueryOSVersion();
    QueryRegistration(); // chooses its key by the platform found just before
}

void THostprobe::QueryComputerName() {
    FComputerName = hostprobe::QueryComputerName<char>();
}

void THostprobe::QueryUserName() {
    FUserName = hostprobe::QueryUserName<char>();
}

void THostprobe::QueryDirectories() {
    std::vector<char> buffer(kDirectoryBuffer);
    FSysDir = QuerySystemDirectory(buffer);
    FWinDir = QueryWindowsDirectory(buffer);
}

void THostprobe::QueryOSVersion() {
    OSVERSIONINFOA info;
    if (!QueryVersion<char>(info))
        return;
    FOSVersion = VersionText<char>(info);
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
    FRegOwner = registry.ReadString(kRegisteredOwner);
    FRegCompany = registry.ReadString(kRegisteredOrganization);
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
