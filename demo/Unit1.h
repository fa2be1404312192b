#pragma once
// Unit1: the demonstration's main form. Its layout is the resource TFORM1.
#include <hostprobe/Forms.h>
#include <hostprobe/Hostprobe.h>
#include <hostprobe/StdCtrls.h>

using hostprobe::TButton;
using hostprobe::TComponent;
using hostprobe::TForm;
using hostprobe::THostprobe;
using hostprobe::TLabel;
using hostprobe::TPublishedField;
using hostprobe::TPublishedMethod;

class TForm1 : public TForm {
public:
    using TForm::TForm;
    const char* ClassName() const override { return "TForm1"; }

    // Published component references, bound by name from the layout.
    TButton* btnGo = nullptr;
    THostprobe* hostprobe = nullptr;
    TLabel* lblComputer = nullptr;
    TLabel* lblUser = nullptr;
    TLabel* lblWinDir = nullptr;
    TLabel* lblSysDir = nullptr;
    TLabel* lblReg = nullptr;
    TLabel* lblVersion = nullptr;
    TLabel* lblPlatform = nullptr;
    TLabel* Label1 = nullptr;
    TLabel* Label2 = nullptr;
    TLabel* Label3 = nullptr;
    TLabel* Label4 = nullptr;
    TLabel* Label5 = nullptr;
    TLabel* Label6 = nullptr;
    TLabel* Label7 = nullptr;

    // Published methods, bound to events by name from the layout.
    void btnGoClick(TComponent* Sender);
    void FormShow(TComponent* Sender);

    std::vector<TPublishedField> PublishedFields() const override;
    std::vector<TPublishedMethod> PublishedMethods() const override;
};

extern TForm1* Form1;
