/*
 * Collects the expected values in the row order of kFormRows, which must stay the same because
 * callers compare the two by index.
 */
#include "HostFacts.h"

#include "support/SystemFacts.h"

namespace demo_driver {

RowTexts expectedValuesAfterGo() {
    return {DirectComputerName(),
            DirectUserName(),
            DirectWindowsDirectory(),
            DirectSystemDirectory(),
            DirectRegistration("RegisteredOwner") + ", " +
                DirectRegistration("RegisteredOrganization"),
            DirectVersionText(),
            DirectPlatformName()};
}

} // namespace demo_driver
