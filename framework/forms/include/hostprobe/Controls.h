#pragma once
// TControl: a control on a form, shown as a real child window of a system
// window class, so its text is what the window holds. Its Left, Top, Width and
// Height are client coordinates of the form (before scrolling).

#include <hostprobe/Component.h>
#include <hostprobe/WindowTarget.h>

#include <functional>
#include <optional>

namespace hostprobe {

class TControl;

using TNotifyEvent = std::function<void(TComponent* sender)>;

// The window controls are placed on (a form), as the controls see it: its
// window, the font they take (and a device context to measure text in it),
// how far it is scrolled and whether it is still reading its layout. A
// control of your own asks these of its Parent(). What the controls tell
// their parent (placed, removed, moved, focused, a key pressed) is between
// TControl and the parent alone.
class TControlParent {
public:
    virtual HWND ParentWindow() const = 0;
    virtual HFONT FontHandle() = 0;
    // A device context with FontHandle() selected, for measuring text.
    virtual HDC MeasuringDC() = 0;
    virtual int HorzScrollPosition() const = 0;
    virtual int VertScrollPosition() const = 0;
    // True while the parent reads its layout. Its controls then only take
    // their properties: the parent scales them, sizes them in its final font
    // and creates their windows once, when it has read them all.
    virtual bool Loading() const = 0;

protected:
    ~TControlParent() = default;

private:
    friend class TControl;
    virtual void InsertControl(TControl* control) = 0;
    virtual void RemoveControl(TControl* control) = 0;
    virtual void ControlBoundsChanged() = 0;
    // The control took the keyboard focus (the parent shows it).
    virtual void ControlFocused(TControl* control) = 0;
    // A key pressed while one of its controls has the focus, offered to the
    // parent before the control acts on it; true when the parent used it.
    virtual bool PreviewKey(WORD key) = 0;
};

class TControl : public TComponent, public TWindowTarget {
public:
    explicit TControl(TComponent* owner);
    ~TControl() override;

    TControlParent* Parent() const { return FParent; }
    // Places the control on `parent`. Its window is created there at once, or,
    // while the parent is loading, when the parent has laid out its controls.
    void SetParent(TControlParent* parent);
    // Creates the control's window on its parent with the control's bounds,
    // caption and the parent's font; nothing when it has one already or the
    // parent has no window yet.
    void CreateHandle();

    int Left() const { return FLeft; }
    int Top() const { return FTop; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    virtual void SetBounds(int left, int top, int width, int height);

    // Whether the control's window exists and is visible on its form.
    bool IsShown() const;

    const Text& Caption() const { return FCaption; }
    virtual void SetCaption(const Text& caption);

    // Whether the control takes the keyboard focus.
    virtual bool CanFocus() const { return false; }
    // The text the control shows as part of its form's content, as it holds
    // it (a label's ampersands unprocessed; FormTextRows draws a caption's);
    // nothing for a control that shows none (a button's caption names an
    // action, it is not content).
    virtual std::optional<Text> ContentText() const { return std::nullopt; }

    // Left, Top, Width, Height and Caption; the rest go to TComponent.
    bool SetProperty(const Text& name, const Text& value) override;
    // Binds an event such as OnClick; false for an event the control lacks.
    virtual bool SetEvent(const Text& name, TNotifyEvent handler);

    // The parent's font changed (the control takes it over).
    virtual void ParentFontChanged();
    // A WM_COMMAND notification the parent received from this control.
    virtual void Notification(WORD code);

protected:
    virtual const char* WindowClassName() const = 0;
    virtual DWORD WindowStyle() const = 0;
    void UpdateWindowBounds();
    // Offers each key pressed to the parent first, hands the mouse wheel to
    // the parent (as Windows does for a child window) and tells the parent
    // when the control takes the focus.
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    TControlParent* FParent = nullptr;
    int FLeft = 0;
    int FTop = 0;
    int FWidth = 0;
    int FHeight = 0;
    Text FCaption;
};

} // namespace hostprobe
