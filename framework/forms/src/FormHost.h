#pragma once
// Who shows the forms: the application installs itself as the host the forms
// report to, and removes itself when it goes; a form asks for it with
// TForm::Host() (both in FormHost.cpp).

namespace hostprobe {

class TFormHost;

// Installs the host the forms report to; null for none.
void SetFormHost(TFormHost* host);

} // namespace hostprobe
