#pragma once
// One fact at a time, read from the system when asked, by THostprobe's rules:
// for the console program (char: the ANSI calls) and hostprobe.dll (wchar_t:
// the UTF-16 calls). A registration value that cannot be read costs its own
// fact only. (THostprobe itself reads all eight in one sequence of its own.)
#include "FactRules.h"
#include "RegistryText.h"

namespace hostprobe {

// The facts, in THostprobe's property order; the numbers are hostprobe.dll's.
enum class TFact {
    ComputerName,
    UserName,
    WinDir,
    SysDir,
    RegOwner,
    RegCompany,
    OSVersion,
    OSPlatform,
};
constexpr int kFactCount = 8;

// The registry value a registration fact is read from; null for another fact.
inline const char* RegistrationValueName(TFact fact) {
    switch (fact) {
    case TFact::RegOwner:
        return kRegisteredOwner;
    case TFact::RegCompany:
        return kRegisteredOrganization;
    default:
        return nullptr;
    }
}

// Reads the registration value `valueName` from the key of the platform the
// version record names, in the machine's own (64-bit) registry view.
template <class Char>
TReadStatus ReadRegistration(const char* valueName, std::basic_string<Char>& value) {
    VersionRecord<Char> info;
    const DWORD platform = QueryVersion<Char>(info) ? info.dwPlatformId : 0;
    const RegistryKey key = OpenRegistryKeyReadOnly(HKEY_LOCAL_MACHINE, RegistrationKey(platform),
                                                    TRegistryView::View64);
    if (!key)
        return TReadStatus::Read; // empty, as THostprobe has it
    return ReadRegistryText(key.Handle(), FromAscii<Char>(valueName).c_str(), value);
}

// Reads `fact` into `value`, which is empty unless the status is Read. Only a
// registration fact can fail (TReadStatus::NotText or Changed); no memory
// raises std::bad_alloc.
template <class Char> TReadStatus ReadFact(TFact fact, std::basic_string<Char>& value) {
    value.clear();
    switch (fact) {
    case TFact::ComputerName:
        value = QueryComputerName<Char>();
        break;
    case TFact::UserName:
        value = QueryUserName<Char>();
        break;
    case TFact::WinDir: {
        std::vector<Char> buffer(kDirectoryBuffer);
        value = QueryWindowsDirectory(buffer);
        break;
    }
    case TFact::SysDir: {
        std::vector<Char> buffer(kDirectoryBuffer);
        value = QuerySystemDirectory(buffer);
        break;
    }
    case TFact::RegOwner:
    case TFact::RegCompany:
        return ReadRegistration(RegistrationValueName(fact), value);
    case TFact::OSVersion:
    case TFact::OSPlatform: {
        VersionRecord<Char> info;
        if (QueryVersion<Char>(info))
            value = fact == TFact::OSVersion ? VersionText<Char>(info)
                                             : FromAscii<Char>(PlatformName(info.dwPlatformId));
        break;
    }
    }
    return TReadStatus::Read;
}

} // namespace hostprobe
