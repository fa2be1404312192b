#include "FormsModules.h"

#include <hostprobe/Application.h>
#include <hostprobe/StdCtrls.h>

#include <memory>

namespace hostprobe {

namespace {
void InitializeControls() {
    Screen.Reset(std::make_unique<TScreen>());
    Application.Reset(std::make_unique<TApplication>(nullptr));
}

void FinalizeControls() {
    Application.Reset();
    Screen.Reset();
}

void InitializeStdCtrls() {
    TLabel::Register();
    TButton::Register();
}
} // namespace

TModule ControlsModule() {
    return {"Controls", InitializeControls, FinalizeControls};
}

TModule StdCtrlsModule() {
    return {"StdCtrls", InitializeStdCtrls, nullptr};
}

} // namespace hostprobe
