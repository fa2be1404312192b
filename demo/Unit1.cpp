/*
 * Shows the facts held by the form's THostprobe component: one handler copies them into the
 * labels, the other blanks the same labels. The two Published lists tie names, as text, to the
 * form's members and handlers.
 */
#include "Unit1.h"

using hostprobe::PublishedField;
using hostprobe::PublishedMethod;

// Null until the program's Main passes it to CreateForm.
TForm1* Form1 = nullptr;

// The compiler checks the member pointers but not the quoted names, so renaming a field means
// changing both.
std::vector<TPublishedField> TForm1::PublishedFields() const {
    return {
        PublishedField("btnGo", &TForm1::btnGo),
        PublishedField("hostprobe", &TForm1::hostprobe),
        PublishedField("lblComputer", &TForm1::lblComputer),
        PublishedField("lblUser", &TForm1::lblUser),
        PublishedField("lblWinDir", &TForm1::lblWinDir),
        PublishedField("lblSysDir", &TForm1::lblSysDir),
        PublishedField("lblReg", &TForm1::lblReg),
        PublishedField("lblVersion", &TForm1::lblVersion),
        PublishedField("lblPlatform", &TForm1::lblPlatform),
        PublishedField("Label1", &TForm1::Label1),
        PublishedField("Label2", &TForm1::Label2),
        PublishedField("Label3", &TForm1::Label3),
        PublishedField("Label4", &TForm1::Label4),
        PublishedField("Label5", &TForm1::Label5),
        PublishedField("Label6", &TForm1::Label6),
        PublishedField("Label7", &TForm1::Label7),
    };
}

std::vector<TPublishedMethod> TForm1::PublishedMethods() const {
    return {
        PublishedMethod("btnGoClick", &TForm1::btnGoClick),
        PublishedMethod("FormShow", &TForm1::FormShow),
    };
}

// The component gathered these values when it was constructed, so calling this again does not pick
// up later changes in the system.
void TForm1::btnGoClick(TComponent*) {
    lblUser->SetCaption(hostprobe->UserName());
    lblComputer->SetCaption(hostprobe->ComputerName());
    lblWinDir->SetCaption(hostprobe->WinDir());
    lblSysDir->SetCaption(hostprobe->SysDir());
    // One label carries both values: "A" and "B" show as "A, B", and two empty ones leave just the
    // comma and space.
    lblReg->SetCaption(hostprobe->RegOwner() + ", " + hostprobe->RegCompany());
    lblVersion->SetCaption(hostprobe->OSVersion());
    lblPlatform->SetCaption(hostprobe->OSPlatform());
}

// Clears the seven labels btnGoClick fills; a label added there belongs here too, or it keeps its
// old text when the form is shown again.
void TForm1::FormShow(TComponent*) {
    lblUser->SetCaption("");
    lblComputer->SetCaption("");
    lblWinDir->SetCaption("");
    lblSysDir->SetCaption("");
    lblReg->SetCaption("");
    lblVersion->SetCaption("");
    lblPlatform->SetCaption("");
}
