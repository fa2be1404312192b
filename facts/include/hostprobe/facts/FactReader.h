#pragma once
// The facts read one at a time, by the rules of FactRules.h, for either
// character type: char for THostprobe (the ANSI calls), wchar_t for the
// console program and hostprobe.dll (the UTF-16 calls). A registration value
// that cannot be read costs its own fact only: each read gives a status, and
// what to make of a failure is the caller's (THostprobe raises the registry
// accessor's error, the others report it and go on).
#include <hostprobe/facts/FactRules.h>
#include <hostprobe/facts/FactTable.h>

#include <hostprobe/Registry.h>
#include <hostprobe/system/RegistryText.h>

#include <string>
#include <vector>

namespace hostprobe {

// Reads facts in any order. What several facts rest on is asked of the
// system once per reader: the version record (the version, the platform and
// the registration key chosen by the platform) and the registration key,
// which stays open, for the next registration value, until the reader goes.
template <class Char> class TFactReader {
public:
    using String = std::basic_string<Char>;

    TFactReader() = default;
    TFactReader(const TFactReader&) = delete;
    TFactReader& operator=(const TFactReader&) = delete;

    // Reads `fact` into `value`, which is empty unless the status is Read.
    // Only a registration fact can fail (TReadStatus::NotText or Changed); no
    // memory raises std::bad_alloc.
    TReadStatus Read(TFact fact, String& value) {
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
            return ReadRegistration(Describe(fact).RegistryValue, value);
        case TFact::OSVersion:
            if (const VersionRecord<Char>* info = Version())
                value = VersionText<Char>(*info);
            break;
        case TFact::OSPlatform:
            if (const VersionRecord<Char>* info = Version())
                value = FromAscii<Char>(PlatformName(info->dwPlatformId));
            break;
        }
        return TReadStatus::Read;
    }

    // The platform the version record names; 0 when the version query failed.
    DWORD PlatformId() {
        const VersionRecord<Char>* info = Version();
        return info ? info->dwPlatformId : 0;
    }

private:
    // The version record, asked for at the first need; null when the query failed.
    const VersionRecord<Char>* Version() {
        if (!FVersionAsked) {
            FVersionAsked = true;
            FVersionRead = QueryVersion<Char>(FVersion);
        }
        return FVersionRead ? &FVersion : nullptr;
    }

    // Reads a registration value from the key of the platform the version
    // record names, in the machine's own (64-bit) registry view: the
    // separate 32-bit copy is not kept current. A key that cannot be opened
    // leaves the value empty.
    TReadStatus ReadRegistration(const char* valueName, String& value) {
        if (!FRegistrationOpened) {
            FRegistrationOpened = true;
            FRegistration.SetRootKey(HKEY_LOCAL_MACHINE);
            FRegistration.OpenKeyReadOnly(RegistrationKey(PlatformId()));
        }
        if (!FRegistration.CurrentKey())
            return TReadStatus::Read;
        return ReadRegistryText(FRegistration.CurrentKey(), FromAscii<Char>(valueName).c_str(),
                                value);
    }

    bool FVersionAsked = false;
    bool FVersionRead = false;
    VersionRecord<Char> FVersion{};
    bool FRegistrationOpened = false;
    TRegistry FRegistration{TRegistryView::View64};
};

// Reads one fact alone, asking the system for nothing else.
template <class Char> TReadStatus ReadFact(TFact fact, std::basic_string<Char>& value) {
    TFactReader<Char> reader;
    return reader.Read(fact, value);
}

} // namespace hostprobe
