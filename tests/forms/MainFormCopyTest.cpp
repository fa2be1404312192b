// Copying the main form's content: Ctrl+C and Ctrl+Insert, pressed while the
// button has the focus, put each caption as drawn with the value beside it as
// held on the clipboard; no other key does.
#include "FormText.h"
#include "FormsTestSupport.h"
#include "Unit1.h"

#include "support/ClipboardText.h"
#include "support/WideText.h"

#include <gtest/gtest.h>

using namespace hostprobe;

namespace {

const std::wstring kSentinel = L"clipboard before the test";

// Presses `key` at `window` as the keyboard does, with the modifiers held.
void PressKey(HWND window, WPARAM key, bool shift, bool control, bool alt) {
    TScopedKeyboardState modifiers(shift, control, alt);
    const UINT scan = MapVirtualKeyA(static_cast<UINT>(key), 0);
    const LPARAM down = 1 | (static_cast<LPARAM>(scan) << 16);
    SendMessageA(window, WM_KEYDOWN, key, down);
    if (control && key == 'C')
        SendMessageA(window, WM_CHAR, 3, down); // what TranslateMessage makes of Ctrl+C
    SendMessageA(window, WM_KEYUP, key, down | (1L << 30) | (1L << 31));
    ProcessMessages();
}

// The rows after "Go": each caption as drawn, the value as the component
// holds it.
std::wstring ShownAfterGo(const TForm1& form) {
    const THostprobe& h = *form.hostprobe;
    const std::pair<const char*, Text> rows[] = {
        {"Computer Name", h.ComputerName()},
        {"User Name", h.UserName()},
        {"Windows Dir", h.WinDir()},
        {"Windows System Dir", h.SysDir()},
        {"Registered Owner & Company", h.RegOwner() + ", " + h.RegCompany()},
        {"Windows Version", h.OSVersion()},
        {"Platform", h.OSPlatform()},
    };
    Text text;
    for (const auto& [caption, value] : rows)
        text += Text(caption) + ":" + (value.empty() ? "" : " " + value) + "\r\n";
    return WideOf(text, CP_ACP);
}

const std::wstring kBlankRows = L"Computer Name:\r\nUser Name:\r\nWindows Dir:\r\n"
                                L"Windows System Dir:\r\nRegistered Owner & Company:\r\n"
                                L"Windows Version:\r\nPlatform:\r\n";

TEST(MainFormCopy, CtrlCAndCtrlInsertCopyTheRowsAsShown) {
    struct Key {
        const char* Name;
        WPARAM Key;
    } const keys[] = {{"Ctrl+C", 'C'}, {"Ctrl+Insert", VK_INSERT}};
    const std::unique_ptr<TForm1> form = ReadFormRegisteredTo<TForm1>("Ann Smith", "Acme Ltd");
    form->Show();
    ProcessMessages();
    for (const bool pressGo : {false, true}) {
        SCOPED_TRACE(pressGo ? "after Go" : "before Go, blank values");
        if (pressGo) {
            SendMessageA(form->btnGo->Handle(), BM_CLICK, 0, 0);
            ProcessMessages();
        }
        const std::wstring expected = pressGo ? ShownAfterGo(*form) : kBlankRows;
        for (const Key& key : keys) {
            SCOPED_TRACE(key.Name);
            ASSERT_TRUE(WriteClipboardText(kSentinel));
            PressKey(form->btnGo->Handle(), key.Key, false, true, false);
            EXPECT_EQ(ReadClipboardText(), expected);
            EXPECT_EQ(GetFocus(), form->btnGo->Handle());
        }
    }
}

// The window draws a value's single "&" as an underline of the next
// character, but a copy carries the value as the component holds it; the
// caption "Registered Owner && Company" as a person reads it.
TEST(MainFormCopy, RegistrationRowKeepsTheAmpersandsOfTheValues) {
    struct Row {
        const char* Name;
        Text Owner;
        Text Company;
        const wchar_t* Copied;
    } const rows[] = {
        {"single", "AT&T", "Procter & Gamble",
         L"Registered Owner & Company: AT&T, Procter & Gamble"},
        {"doubled", "A&&B", "Smith && Sons", L"Registered Owner & Company: A&&B, Smith && Sons"},
        {"trailing", "Ada&", "Engines &", L"Registered Owner & Company: Ada&, Engines &"},
        {"leading", "&Ada", "& Co", L"Registered Owner & Company: &Ada, & Co"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        const std::unique_ptr<TForm1> form = ReadFormRegisteredTo<TForm1>(row.Owner, row.Company);
        form->Show();
        SendMessageA(form->btnGo->Handle(), BM_CLICK, 0, 0);
        ProcessMessages();
        EXPECT_EQ(WindowText(form->lblReg->Handle()), row.Owner + ", " + row.Company)
            << "the label's window holds the value; it draws it by its rules";
        ASSERT_TRUE(WriteClipboardText(kSentinel));
        PressKey(form->btnGo->Handle(), 'C', false, true, false);
        const std::optional<std::wstring> copied = ReadClipboardText();
        ASSERT_TRUE(copied.has_value());
        EXPECT_NE(copied->find(L"\r\n" + std::wstring(row.Copied) + L"\r\n"), std::wstring::npos)
            << Utf8Of(*copied);
    }
}

TEST(MainFormCopy, NoOtherKeyCopiesOrPressesGo) {
    struct Row {
        const char* Name;
        WPARAM Key;
        bool Shift, Control, Alt;
    } const rows[] = {
        {"C", 'C', false, false, false},
        {"Insert", VK_INSERT, false, false, false},
        {"Shift+Insert", VK_INSERT, true, false, false},
        {"Ctrl+Shift+C", 'C', true, true, false},
        {"Ctrl+Alt+C (AltGr+C)", 'C', false, true, true},
        {"Ctrl+Shift+Insert", VK_INSERT, true, true, false},
        {"Ctrl+X", 'X', false, true, false},
        {"Ctrl+V", 'V', false, true, false},
        {"Escape", VK_ESCAPE, false, false, false},
        {"Ctrl+Escape", VK_ESCAPE, false, true, false},
    };
    auto form = ReadForm<TForm1>();
    form->Show();
    ProcessMessages();
    ASSERT_TRUE(WriteClipboardText(kSentinel));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        PressKey(form->btnGo->Handle(), row.Key, row.Shift, row.Control, row.Alt);
        EXPECT_EQ(ReadClipboardText(), kSentinel);
        EXPECT_EQ("", WindowText(form->lblReg->Handle())) << "pressed Go";
        EXPECT_EQ(GetFocus(), form->btnGo->Handle());
    }
}

// A form whose window has the focus itself (it has no control that takes
// it) copies as well.
TEST(MainFormCopy, TheFormItselfCopiesWhenItHasTheKey) {
    auto form = ReadForm<TForm1>();
    form->Show();
    ProcessMessages();
    ASSERT_TRUE(WriteClipboardText(kSentinel));
    PressKey(form->Handle(), 'C', false, true, false);
    const std::optional<std::wstring> copied = ReadClipboardText();
    ASSERT_TRUE(copied.has_value());
    EXPECT_EQ(copied->substr(0, 16), L"Computer Name:\r\n");
}

TEST(FormText, LabelTextAsDrawn) {
    struct Row {
        Text Caption;
        Text Drawn;
    } const rows[] = {
        {"", ""},
        {"Registered Owner && Company", "Registered Owner & Company"},
        {"&File", "File"},
        {"Smith & Sons", "Smith  Sons"},
        {"&&&x", "&x"},
        {"a&&&&b", "a&&b"},
        {"trailing&", "trailing"},
        {"J\xfcrgen & M\xfcller", "J\xfcrgen  M\xfcller"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Caption);
        EXPECT_EQ(TextAsDrawn(row.Caption), row.Drawn);
    }
}

// In a row the first text is the caption, taken as drawn; the texts beside
// it are the value, taken as held.
TEST(FormText, CaptionAsDrawnValueAsHeld) {
    struct Row {
        const char* Name;
        Text Caption;
        Text Value;
        Text Line;
    } const rows[] = {
        {"mnemonic in the caption", "&Computer Name", "PC&1", "Computer Name: PC&1\r\n"},
        {"doubled in both", "A && B", "C && D", "A & B: C && D\r\n"},
        {"colon after the drawn caption", "Name&:", "x", "Name: x\r\n"},
        {"value of ampersands alone", "Name", "&", "Name: &\r\n"},
    };
    auto form = ReadForm<TForm1>();
    form->Show();
    form->FormShow(nullptr);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        form->Label1->SetCaption(row.Caption);
        form->lblComputer->SetCaption(row.Value);
        const Text rows = FormTextRows(form->Controls());
        EXPECT_EQ(rows.substr(0, rows.find("\r\n") + 2), row.Line);
    }
}

// Rows are found by position on the form, whatever order the labels were
// created in: a caption ending in a colon gets no second one, a label alone on
// its row stands by itself, and an empty one alone makes no line.
TEST(FormText, RowsFollowThePlacesOfTheLabels) {
    auto form = ReadForm<TForm1>();
    form->Show();
    form->FormShow(nullptr);
    form->Label1->SetCaption("Name:");
    form->lblComputer->SetCaption("PC");
    form->Label7->SetBounds(28, 8, 40, 13); // above every other row
    form->lblVersion->SetCaption("6.1");
    const Text rows = "Platform\r\n"
                      "Name: PC\r\n"
                      "User Name:\r\n"
                      "Windows Dir:\r\n"
                      "Windows System Dir:\r\n"
                      "Registered Owner & Company:\r\n"
                      "Windows Version: 6.1\r\n";
    form->lblPlatform->SetCaption("Windows NT");
    EXPECT_EQ(FormTextRows(form->Controls()), rows + "Windows NT\r\n");
    form->lblPlatform->SetCaption("");
    EXPECT_EQ(FormTextRows(form->Controls()), rows);
}

} // namespace
