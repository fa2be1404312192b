// What the demonstration should show after "Go", read by this test program
// straight from the system.
#pragma once

#include "MainFormView.h"

namespace demo_driver {

RowTexts expectedValuesAfterGo();

} // namespace demo_driver
