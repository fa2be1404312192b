#include "FormHost.h"

#include <hostprobe/Forms.h>

namespace hostprobe {

namespace {
TFormHost* gFormHost = nullptr;
} // namespace

void SetFormHost(TFormHost* host) {
    gFormHost = host;
}

TFormHost* TForm::Host() {
    return gFormHost;
}

} // namespace hostprobe
