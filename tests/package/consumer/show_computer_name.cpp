// A program on the forms library: a form laid out in code holds the component
// and a label. When shown, it puts the computer's name in the label, prints
// the label window's text and closes, which ends the program.
#include <hostprobe/Application.h>
#include <hostprobe/Hostprobe.h>
#include <hostprobe/StdCtrls.h>
#include <hostprobe/WindowedProgram.h>

#include <cstdio>

using namespace hostprobe;

class TNameForm : public TForm {
public:
    using TForm::TForm;
    const char* ClassName() const override { return "TNameForm"; }

    TLabel* lblComputer = nullptr;
    THostprobe* hostprobe = nullptr;

    Text FormResourceText() const override {
        return "object NameForm: TNameForm\n"
               "  Caption = 'Computer name'\n"
               "  OnShow = FormShow\n"
               "  object lblComputer: TLabel\n"
               "    Left = 8\n"
               "    Top = 8\n"
               "  end\n"
               "  object hostprobe: THostprobe\n"
               "  end\n"
               "end\n";
    }
    std::vector<TPublishedField> PublishedFields() const override {
        return {PublishedField("lblComputer", &TNameForm::lblComputer),
                PublishedField("hostprobe", &TNameForm::hostprobe)};
    }
    std::vector<TPublishedMethod> PublishedMethods() const override {
        return {PublishedMethod("FormShow", &TNameForm::FormShow)};
    }

    void FormShow(TComponent*) {
        lblComputer->SetCaption(hostprobe->ComputerName());
        char shown[256] = "";
        GetWindowTextA(lblComputer->Handle(), shown, sizeof shown);
        std::printf("The label shows: %s\n", shown);
        Close();
    }
};

namespace {
TNameForm* NameForm = nullptr;

void Main() {
    Application->Initialize();
    Application->CreateForm<TNameForm>(NameForm);
    Application->Run();
}
} // namespace

int main() {
    return RunWindowedProgram({{"NameForm", nullptr, nullptr}}, Main);
}
