// Copying from the program's window: Ctrl+C and Ctrl+Insert put the captions,
// as drawn, with the values beside them, as held, on the clipboard; no other
// key does anything, and the button keeps the focus.
#include "DemoDriver.h"
#include "HostFacts.h"
#include "KeyboardInput.h"
#include "MainFormView.h"

#include "support/ClipboardText.h"
#include "support/RegisteredProgram.h"
#include "support/WideText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace demo_driver;

namespace {

const std::wstring kSentinel = L"clipboard before the test";

const Keystroke kCopyKeys[] = {
    {"Ctrl+C", {VK_CONTROL}, 'C'},
    {"Ctrl+Insert", {VK_CONTROL}, VK_INSERT},
};

// Keys that must do nothing in the window.
const Keystroke kOtherKeys[] = {
    {"Escape", {}, VK_ESCAPE},
    {"C", {}, 'C'},
    {"Insert", {}, VK_INSERT},
    {"Shift+Insert", {VK_SHIFT}, VK_INSERT},
    {"Ctrl+Shift+C", {VK_CONTROL, VK_SHIFT}, 'C'},
    {"Ctrl+Alt+C (AltGr+C)", {VK_CONTROL, VK_MENU}, 'C'},
    {"Ctrl+X", {VK_CONTROL}, 'X'},
    {"Ctrl+V", {VK_CONTROL}, 'V'},
    {"Ctrl+A", {VK_CONTROL}, 'A'},
    {"Ctrl+Enter", {VK_CONTROL}, VK_RETURN},
    {"Shift+Enter", {VK_SHIFT}, VK_RETURN},
    {"G", {}, 'G'},
    {"F5", {}, VK_F5},
};

const Keystroke kSpace = {"Space", {}, VK_SPACE};

// A label's text as it is drawn: "&&" shows one "&", a single "&" none.
std::string asDrawn(const std::string& text) {
    std::string drawn;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&')
            drawn += text[i];
        else if (i + 1 < text.size() && text[i + 1] == '&')
            drawn += text[++i];
    }
    return drawn;
}

// "Caption: value" for each row, the caption as the window draws it and the
// value as the program holds it, or "Caption:" where the value is blank.
std::wstring shownRows(const RowTexts& values) {
    std::string rows;
    for (size_t i = 0; i < kFormRows.size(); ++i) {
        rows += asDrawn(kFormRows[i].caption) + ":";
        const std::string& value = values[i];
        if (!value.empty())
            rows += " " + value;
        rows += "\r\n";
    }
    return WideOf(rows, CP_ACP);
}

// The clipboard's text once it is no longer the sentinel.
std::optional<std::wstring> copiedText() {
    std::optional<std::wstring> text;
    WaitUntil([&] {
        text = ReadClipboardText();
        return text && *text != kSentinel;
    });
    return text;
}

class CopyFromTheWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(form, nullptr) << "the main form never became visible";
        go = goButton(form);
        ASSERT_NE(go, nullptr);
    }
    void TearDown() override {
        if (form != nullptr)
            PostMessageA(form, WM_CLOSE, 0, 0);
        EXPECT_EQ(program->waitForExit(), std::optional<DWORD>(0));
    }

    // Registration with ampersands: the window draws a single one as an
    // underline, a copy keeps them all.
    const RegisteredProgram<ShownDemo> program{
        {Sz("Ada Lovelace & Co"), Sz("Analytical && Difference Engines")}};
    const HWND form = program->form();
    HWND go = nullptr;
};

TEST_F(CopyFromTheWindow, CopyKeysCopyTheCaptionsWithTheValuesShown) {
    const RowTexts blank{};
    for (const Keystroke& keystroke : kCopyKeys) {
        SCOPED_TRACE(keystroke.name);
        ASSERT_TRUE(WriteClipboardText(kSentinel));
        ASSERT_TRUE(typeKeystroke(form, keystroke));
        EXPECT_EQ(copiedText(), shownRows(blank)) << "before \"Go\" the values are blank";
    }

    ASSERT_TRUE(pressButton(go));
    const RowTexts filled = expectedValuesAfterGo();
    ASSERT_TRUE(WaitUntil([&] { return valueTexts(form) == filled; }));
    for (const Keystroke& keystroke : kCopyKeys) {
        SCOPED_TRACE(keystroke.name);
        ASSERT_TRUE(WriteClipboardText(kSentinel));
        ASSERT_TRUE(typeKeystroke(form, keystroke));
        EXPECT_EQ(copiedText(), shownRows(filled));
        EXPECT_EQ(focusedWindowOf(form), go) << "the button keeps the focus";
    }
}

TEST_F(CopyFromTheWindow, OtherKeysDoNothingAndSpaceStillPressesGo) {
    ASSERT_TRUE(WriteClipboardText(kSentinel));
    for (const Keystroke& keystroke : kOtherKeys) {
        SCOPED_TRACE(keystroke.name);
        ASSERT_TRUE(typeKeystroke(form, keystroke));
    }
    // Keys are handled in the order typed: once Space has pressed "Go", every
    // key before it has been handled.
    ASSERT_TRUE(typeKeystroke(form, kSpace));
    EXPECT_TRUE(WaitUntil([&] { return valueTexts(form) == expectedValuesAfterGo(); }))
        << "Space did not press \"Go\"";

    EXPECT_EQ(ReadClipboardText(), std::optional<std::wstring>(kSentinel)) << "a key copied";
    EXPECT_EQ(focusedWindowOf(form), go) << "the button keeps the focus";
    EXPECT_TRUE(IsWindowVisible(form));
    EXPECT_FALSE(program->hasEnded());
}

// Before Space, none of the other keys pressed "Go": the values stay blank.
TEST_F(CopyFromTheWindow, OtherKeysDoNotPressGo) {
    for (const Keystroke& keystroke : kOtherKeys) {
        SCOPED_TRACE(keystroke.name);
        ASSERT_TRUE(typeKeystroke(form, keystroke));
    }
    // Copying is handled after every key typed before it.
    ASSERT_TRUE(WriteClipboardText(kSentinel));
    ASSERT_TRUE(typeKeystroke(form, kCopyKeys[0]));
    EXPECT_EQ(copiedText(), shownRows(RowTexts{}));
    EXPECT_EQ(valueTexts(form), RowTexts{});
}

// Ampersands in the registration values reach the clipboard as they are held,
// whatever the window draws of them.
TEST(CopyRegistrationFromTheWindow, KeepsTheAmpersandsOfTheValues) {
    struct Row {
        const char* name;
        const char* owner;
        const char* company;
        const wchar_t* copied;
    } const rows[] = {
        {"single", "AT&T", "Procter & Gamble",
         L"\r\nRegistered Owner & Company: AT&T, Procter & Gamble\r\n"},
        {"leading, trailing and doubled", "&Ada&", "&&Engines",
         L"\r\nRegistered Owner & Company: &Ada&, &&Engines\r\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const RegisteredProgram<ShownDemo> program({Sz(row.owner), Sz(row.company)});
        const HWND form = program->form();
        ASSERT_NE(form, nullptr) << "the main form never became visible";
        ASSERT_TRUE(pressButton(goButton(form)));
        ASSERT_TRUE(WaitUntil([&] { return valueTexts(form) == expectedValuesAfterGo(); }));
        ASSERT_TRUE(WriteClipboardText(kSentinel));
        ASSERT_TRUE(typeKeystroke(form, kCopyKeys[0]));
        const std::optional<std::wstring> copied = copiedText();
        ASSERT_TRUE(copied.has_value());
        EXPECT_NE(copied->find(row.copied), std::wstring::npos) << Utf8Of(*copied);
        EXPECT_EQ(program->close(), std::optional<DWORD>(0));
    }
}

} // namespace
