// A window on the forms library: it greets the user on this computer, and its
// button closes it, which ends the program.
#include <hostprobe/Application.h>
#include <hostprobe/Forms.h>
#include <hostprobe/Hostprobe.h>
#include <hostprobe/StdCtrls.h>
#include <hostprobe/WindowedProgram.h>

#include <windows.h>

using namespace hostprobe;

// The form's class: its layout (HelloForm.layout) creates the children and
// binds each to the published field of its name, and each event to the
// published method it names.
class THelloForm : public TForm {
public:
    using TForm::TForm;
    const char* ClassName() const override { return "THelloForm"; }

    TLabel* lblGreeting = nullptr;
    TButton* btnClose = nullptr;
    THostprobe* hostprobe = nullptr;

    void FormShow(TComponent*) {
        lblGreeting->SetCaption("Hello, " + hostprobe->UserName() + ", on " +
                                hostprobe->ComputerName());
    }
    void btnCloseClick(TComponent*) { Close(); }

    std::vector<TPublishedField> PublishedFields() const override {
        return {PublishedField("lblGreeting", &THelloForm::lblGreeting),
                PublishedField("btnClose", &THelloForm::btnClose),
                PublishedField("hostprobe", &THelloForm::hostprobe)};
    }
    std::vector<TPublishedMethod> PublishedMethods() const override {
        return {PublishedMethod("FormShow", &THelloForm::FormShow),
                PublishedMethod("btnCloseClick", &THelloForm::btnCloseClick)};
    }
};

namespace {
THelloForm* HelloForm = nullptr;

// Runs once the library's modules have started: Application exists now.
void Main() {
    Application->Initialize();
    Application->CreateForm<THelloForm>(HelloForm); // the first form is the main form
    Application->Run();                             // until the main form closes
}
} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    return RunWindowedProgram({{"HelloForm", nullptr, nullptr}}, Main);
}
