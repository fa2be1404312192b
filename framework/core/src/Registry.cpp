#include <hostprobe/Registry.h>

#include <hostprobe/Exceptions.h>

#include "RegistryText.h"

namespace hostprobe {

void TRegistry::SetRootKey(HKEY root) {
    CloseKey();
    FRootKey = root;
}

Text RegistryReadMessage(TReadStatus status, const Text& name) {
    switch (status) {
    case TReadStatus::NotText:
        return FormatMessage1("Invalid data type for '%s'", name);
    case TReadStatus::Changed:
        return FormatMessage1("Failed to get data for '%s'", name);
    case TReadStatus::Read:
        break;
    }
    return Text();
}

bool TRegistry::OpenKeyReadOnly(const Text& path) {
    CloseKey();
    FCurrentKey = OpenRegistryKeyReadOnly(FRootKey, path.c_str(), FView);
    return static_cast<bool>(FCurrentKey);
}

Text TRegistry::ReadString(const Text& name) const {
    const HKEY key = FCurrentKey.Handle();
    if (!key)
        return Text();
    Text text;
    const TReadStatus status = ReadRegistryText(key, name.c_str(), text);
    if (status != TReadStatus::Read)
        Raise(ERegistryException(RegistryReadMessage(status, name)));
    return text;
}

} // namespace hostprobe
