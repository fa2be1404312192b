// Reads the main form from its resource, as the program does at start-up, and
// prints its layout: the screen's pixels per inch, the form's font height, the
// measured height of "0", the form's window rectangle and each control's
// rectangle in the form's client area. The layout test runs it with another
// screen setting, which a process takes up when it starts.
#include "TextHeight.h"
#include "Unit1.h"

#include <hostprobe/Application.h>
#include <hostprobe/WindowedProgram.h>

#include <windows.h>

#include <cstdio>
#include <memory>

using namespace hostprobe;

int main() {
    InitializeModules(
        WindowedProgramModules({{"Hostprobe", nullptr, nullptr}, {"Unit1", nullptr, nullptr}}));
    {
        auto form = std::make_unique<TForm1>(Application);
        form->ReadFromResource();
        const HDC screen = GetDC(nullptr);
        std::printf("pixelsPerInch %d\n", GetDeviceCaps(screen, LOGPIXELSY));
        ReleaseDC(nullptr, screen);
        LOGFONTA font{};
        GetObjectA(form->FontHandle(), sizeof font, &font);
        std::printf("fontHeight %ld\n", font.lfHeight);
        std::printf("zeroHeight %d\n", MeasureTextHeight(form->FontHandle(), "0"));
        RECT rect;
        GetWindowRect(form->Handle(), &rect);
        std::printf("Form1 %ld %ld %ld %ld\n", rect.left, rect.top, rect.right, rect.bottom);
        for (TControl* control : form->Controls()) {
            GetWindowRect(control->Handle(), &rect);
            MapWindowPoints(nullptr, form->Handle(), reinterpret_cast<POINT*>(&rect), 2);
            std::printf("%s %ld %ld %ld %ld\n", control->Name().c_str(), rect.left, rect.top,
                        rect.right, rect.bottom);
        }
    }
    RunExitProcs();
    FinalizeModules();
    return 0;
}
