#pragma once
// Helpers for the window tests: the class library started as a program starts
// it, forms read from their resources (also on registration values of the
// test's choosing) and window queries.
#include "support/StandInSystem.h"

#include <hostprobe/Application.h>
#include <hostprobe/Forms.h>
#include <hostprobe/StdCtrls.h>

#include <windows.h>

#include <memory>
#include <string>

// Reads a form of class T owned by the application, as CreateForm does, but
// without making it the main form; the caller owns it.
template <class T> std::unique_ptr<T> ReadForm() {
    auto form = std::make_unique<T>(hostprobe::Application);
    form->ReadFromResource();
    return form;
}

// Reads a form as ReadForm does while the registration key holds exactly the
// owner's and the organization's text.
template <class T>
std::unique_ptr<T> ReadFormRegisteredTo(const std::string& owner, const std::string& company) {
    StandInSystem standIn;
    standIn.AnswerRegistration(owner, company);
    return ReadForm<T>();
}

// A form whose layout a test supplies in Layout ("object F:
// TSuppliedLayoutForm ... end"), with labels a to d and a button btn for it
// to place.
class TSuppliedLayoutForm : public hostprobe::TForm {
public:
    using TForm::TForm;
    const char* ClassName() const override { return "TSuppliedLayoutForm"; }

    hostprobe::TLabel* a = nullptr;
    hostprobe::TLabel* b = nullptr;
    hostprobe::TLabel* c = nullptr;
    hostprobe::TLabel* d = nullptr;
    hostprobe::TButton* btn = nullptr;

    std::vector<hostprobe::TPublishedField> PublishedFields() const override;
    hostprobe::Text FormResourceText() const override { return Layout; }

    static hostprobe::Text Layout;
};

// Dispatches the messages waiting in this thread's queue.
void ProcessMessages();

std::string WindowText(HWND window);
// The window's text as a screen reader reads it: UTF-16.
std::wstring WindowTextW(HWND window);
std::string WindowClassName(HWND window);
// The window's rectangle in its parent's client coordinates.
RECT RectInParent(HWND window);
LONG WindowStyle(HWND window);

// The size DrawText gives `text` in `font`, with or without ampersand processing.
// DrawTextA reads bytes in the font's code page: use it for ASCII text only.
SIZE DrawnTextSize(HFONT font, const std::string& text, bool processAmpersands = true);
SIZE DrawnTextSize(HFONT font, const std::wstring& text);

// Holds Shift, Ctrl and Alt (as this thread's keyboard state) while it lives.
class TScopedKeyboardState {
public:
    TScopedKeyboardState(bool shift, bool control, bool alt);
    ~TScopedKeyboardState();
    TScopedKeyboardState(const TScopedKeyboardState&) = delete;
    TScopedKeyboardState& operator=(const TScopedKeyboardState&) = delete;

private:
    BYTE FPrevious[256];
};
