// TRegistry's reading, which raises the registry accessor's errors.
#include <hostprobe/Registry.h>

#include <hostprobe/Exceptions.h>
#include <hostprobe/system/RegistryText.h>

namespace hostprobe {

Text TRegistry::ReadString(const Text& name) const {
    const HKEY key = FCurrentKey.Handle();
    // With no key open the value reads as a missing one does: empty text, no error.
    if (!key)
        return Text();
    Text text;
    const TReadStatus status = ReadRegistryText(key, name.c_str(), text);
    // A missing value has status Read too; only a wrong type or a failed data fetch raises.
    if (status != TReadStatus::Read)
        Raise(ERegistryException(RegistryReadMessage(status, name.c_str())));
    return text;
}

} // namespace hostprobe
