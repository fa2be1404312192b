// On the system's own ANSI code page (1252 here), as on Windows before 10
// version 1903, which ignores the UTF-8 setting: this program has no such
// manifest, so every character is one byte. What 1252 cannot hold is lost as
// the system's ANSI calls lose it.
#include "ApplicationTitle.h"
#include "ErrorTexts.h"
#include "FormsTestSupport.h"
#include "Unit1.h"

#include "support/NamesInScripts.h"
#include "support/RegistryFixtures.h"
#include "support/SystemFacts.h"
#include "support/WideText.h"

#include <hostprobe/Application.h>

#include <gtest/gtest.h>

using namespace hostprobe;

namespace {

class OnCodePage1252 : public ::testing::Test {
protected:
    void SetUp() override {
        if (GetACP() != 1252)
            GTEST_SKIP() << "the system's code page is " << GetACP() << ", not 1252";
    }
};

void PressGo(TForm1& form) {
    SendMessageA(form.btnGo->Handle(), BM_CLICK, 0, 0);
    ProcessMessages();
}

TEST_F(OnCodePage1252, TitleLowerCasesEveryByteAsTheSystemDoes) {
    struct Row {
        const char* Path;
        const char* Title;
    } const rows[] = {
        {"C:\\Spiele\\\xC9"
         "CRAN.Demo.exe",
         "\xC9"
         "cran"},
        {"C:\\\xC4RGER \xD6L.exe", "\xC4rger \xF6l"},
        {"\x8AKODA\x9F.exe", "\x8Akoda\xFF"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Path);
        EXPECT_EQ(row.Title, TitleFromFileName(row.Path));
    }
    // Every byte after the first, against the system's own lower case.
    for (int code = 0x20; code <= 0xFF; ++code) {
        const char byte = static_cast<char>(code);
        if (byte == '.' || byte == '\\' || byte == '/')
            continue;
        SCOPED_TRACE("byte " + std::to_string(code));
        char lowered = byte;
        CharLowerBuffA(&lowered, 1);
        EXPECT_EQ(Text("X") + lowered, TitleFromFileName(Text("X") + byte));
    }
}

TEST_F(OnCodePage1252, ErrorTextsDecideTheFullStopByTheLastByte) {
    for (int code = 0x01; code <= 0xFF; ++code) {
        const char byte = static_cast<char>(code);
        SCOPED_TRACE("byte " + std::to_string(code));
        const Text message = Text("Error ") + byte;
        EXPECT_EQ(code > '.' ? message + "." : message, ApplicationErrorText(message));
        EXPECT_EQ("Exception E in module m.exe at 00000000.\n" + message + (byte != '.' ? "." : ""),
                  LastResortErrorText("E", "m.exe", 0, message));
    }
}

TEST_F(OnCodePage1252, FindComponentIgnoresCaseOfAccentedLetters) {
    TComponent owner(nullptr);
    auto* component = new TComponent(&owner); // the owner deletes it
    component->SetName("\xC4rger");
    EXPECT_EQ(component, owner.FindComponent("\xE4RGER"));
    EXPECT_EQ(nullptr, owner.FindComponent("Arger"));
}

// The registry gives each name as the ANSI call does on this code page: whole
// when 1252 holds it, with "?" or a look-alike where it does not.
TEST_F(OnCodePage1252, NamesComeThroughAsTheAnsiCallsGiveThem) {
    SavedValue savedOwner(HKEY_LOCAL_MACHINE, NtCurrentVersion, "RegisteredOwner");
    SavedValue savedCompany(HKEY_LOCAL_MACHINE, NtCurrentVersion, "RegisteredOrganization");
    for (const NameInScripts& row : kNamesInScripts) {
        SCOPED_TRACE(row.script);
        WriteValue(HKEY_LOCAL_MACHINE, NtCurrentVersion, "RegisteredOwner", WideSz(row.owner));
        WriteValue(HKEY_LOCAL_MACHINE, NtCurrentVersion, "RegisteredOrganization",
                   WideSz(row.organization));
        auto form = ReadForm<TForm1>();
        const THostprobe& probe = *form->hostprobe;
        EXPECT_EQ(DirectRegistration("RegisteredOwner"), probe.RegOwner());
        EXPECT_EQ(DirectRegistration("RegisteredOrganization"), probe.RegCompany());

        PressGo(*form);
        const Text shown = probe.RegOwner() + ", " + probe.RegCompany();
        const HWND label = form->lblReg->Handle();
        EXPECT_EQ(shown, WindowText(label));
        const RECT rect = RectInParent(label);
        EXPECT_EQ(DrawnTextSize(form->FontHandle(), shown).cx, rect.right - rect.left);
    }
    WriteValue(HKEY_LOCAL_MACHINE, NtCurrentVersion, "RegisteredOwner", WideSz(L"Jürgen Groß"));
    THostprobe probe(nullptr);
    EXPECT_EQ("J\xFCrgen Gro\xDF", probe.RegOwner()) << "1252 holds it whole";
}

TEST_F(OnCodePage1252, LayoutTextIsShownInTheCodePage) {
    class TLayoutForm : public TForm {
    public:
        using TForm::TForm;
        const char* ClassName() const override { return "TLayoutForm"; }
        Text FormResourceText() const override {
            return u8"object F: TLayoutForm\n  Caption = 'Größe Ω'\nend\n";
        }
    };
    auto form = ReadForm<TLayoutForm>();
    // 1252 has no "Ω": the caption holds what the system makes of it.
    EXPECT_EQ(BytesOf(L"Größe Ω", CP_ACP), WindowText(form->Handle()));
    EXPECT_EQ(L"Größe ", WindowTextW(form->Handle()).substr(0, 6));
}

} // namespace
