#pragma once
// The standard controls: TLabel (a "Static" window) and TButton (a "Button"
// window).

#include <hostprobe/Controls.h>

namespace hostprobe {

// A label sizes itself to its text, measured in its font, keeping its Left
// and Top. Ampersands are processed ("&&" shows one "&") and tabs expanded; it
// paints opaque in its form's colour.
class TLabel : public TControl {
public:
    using TControl::TControl;
    const char* ClassName() const override { return "TLabel"; }
    static void Register();

    // A caption equal to the current one changes nothing. While the parent is
    // loading, the label is measured later, once, in the final font.
    void SetCaption(const Text& caption) override;
    void ParentFontChanged() override;
    // The caption as held, its ampersands unprocessed.
    std::optional<Text> ContentText() const override;
    // Takes the size of the caption's text (an empty caption measures as one blank).
    void AdjustBounds();

protected:
    const char* WindowClassName() const override { return "Static"; }
    DWORD WindowStyle() const override;
};

// A push button: the only control that takes the focus. Space, or Enter
// without Shift, Ctrl or Alt, presses it; Escape does nothing. Without a size
// of its own it has the standard one, 75 by 25 pixels at 96 pixels per inch
// (scaled with its form).
class TButton : public TControl {
public:
    explicit TButton(TComponent* owner);
    const char* ClassName() const override { return "TButton"; }
    static void Register();

    void Click();
    TNotifyEvent OnClick;

    bool CanFocus() const override { return true; }
    bool SetProperty(const Text& name, const Text& value) override;
    bool SetEvent(const Text& name, TNotifyEvent handler) override;
    void Notification(WORD code) override;

protected:
    const char* WindowClassName() const override { return "Button"; }
    DWORD WindowStyle() const override;
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// The extent of `text` as DrawText lays it out in the font selected into
// `dc`, ampersands processed and tabs expanded; an empty text measures as one
// blank.
SIZE MeasureLabelText(HDC dc, const Text& text);

} // namespace hostprobe
