#pragma once
// TApplication: the program's single application object. It owns the forms,
// carries the taskbar button on a hidden window of its own, runs the message
// loop and shows the errors raised while messages are handled. TScreen: what
// the forms need to know about the screen.

#include <hostprobe/Component.h>
#include <hostprobe/Forms.h>
#include <hostprobe/ModuleObject.h>
#include <hostprobe/RunTime.h>
#include <hostprobe/WindowTarget.h>

#include <memory>

namespace hostprobe {

class TScreen {
public:
    TScreen();
    int PixelsPerInch() const { return FPixelsPerInch; }

private:
    int FPixelsPerInch;
};

class TApplication : public TComponent, public TWindowTarget, public TFormHost {
public:
    // Takes the title from the program file's name, loads the icon MAINICON and
    // creates the hidden application window.
    explicit TApplication(TComponent* owner);
    ~TApplication() override;
    const char* ClassName() const override { return "TApplication"; }

    const Text& Title() const { return FTitle; }
    HICON Icon() const override { return FIcon; }
    TForm* MainForm() const override { return FMainForm; }

    // Runs InitProc when a module has installed one.
    void Initialize();
    // Creates a form of class T owned by the application and reads its
    // resource. `reference` refers to the form while it is read and is emptied
    // when that fails; the error then passes on unchanged after the partly
    // built form is destroyed. The first form created becomes the main form.
    template <class T> void CreateForm(T*& reference);
    // Applies the start-up show command, shows the main form and runs the
    // message loop until the main form closes.
    void Run();
    void Terminate() override;

    // Minimised to the taskbar: the main form hides and the application window
    // is minimised; restoring the application shows the main form again.
    void Minimize() override;

    // An error raised while a message was handled: EAbort is dropped, any
    // other error shown in the application's error box. One box at a time:
    // while an error box of the program is open, an error goes to the
    // debugger output (OutputDebugStringA) as "<class name>: <message>".
    void HandleException(const Exception& error) noexcept;
    void ShowException(const Exception& error);

    // An optional start-up hook a module may install.
    static void (*InitProc)();

protected:
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // What the forms ask and tell it (TFormHost).
    HWND OwnerWindow() const override { return Handle(); }
    void FormShown(TForm* form) override;
    void MainFormDestroyed() override { FMainForm = nullptr; }
    // Windows is ending: the program agrees to end, and when the end is
    // confirmed the process ends by the normal route with exit code 0.
    LRESULT SessionEndMessage(UINT message, WPARAM wParam) override;

    void ApplyStartupShowCommand();
    void RestoreMainForm();
    void DestroyForms() noexcept;

    Text FTitle;
    HICON FIcon = nullptr;
    TForm* FMainForm = nullptr;
    bool FMinimized = false;
};

// Created and destroyed by the forms library's Controls module (see
// WindowedProgramModules): they exist while the program's modules are
// initialised (see TModuleObject).
extern TModuleObject<TApplication> Application;
extern TModuleObject<TScreen> Screen;

template <class T> void TApplication::CreateForm(T*& reference) {
    std::unique_ptr<T> form(new T(this)); // owned by this application once read
    reference = form.get();
    try {
        form->ReadFromResource();
    } catch (...) {
        reference = nullptr;
        throw; // `form` destroys the partly built form on the way out
    }
    T* read = form.release(); // the application, its owner, destroys it from here
    if (!FMainForm)
        FMainForm = read;
}

} // namespace hostprobe
