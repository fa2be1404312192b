#pragma once
// TForm: a top-level window owned by the application's window, laid out from
// its form resource. Defaults: position as designed, sizeable frame with
// system menu and both boxes, button-face background, auto-scroll (the wheel
// scrolls too, and a control taking the focus is scrolled into view), scaling
// after the resource is read and again when Windows moves the window to a
// screen of other pixels per inch, hidden until shown. Each row's caption
// comes right before its value in the order of the child windows, which is
// what a screen reader reads by.

#include <hostprobe/Component.h>
#include <hostprobe/Controls.h>
#include <hostprobe/WindowTarget.h>

#include <functional>
#include <memory>
#include <vector>

namespace hostprobe {

class TControlScaling;
class TForm;
class TFormFont;
class TFormScroller;
struct TLayoutObject;

enum class TWindowState { Normal, Minimized, Maximized };

// The object that shows the forms (the application), as the forms see it:
// their icon, which is the main form, and what a form asks of it to minimise
// the program or end it. What a form tells it (shown, destroyed, Windows
// ending the session) and the window that owns the forms are between TForm
// and the host alone.
class TFormHost {
public:
    virtual HICON Icon() const = 0;
    virtual TForm* MainForm() const = 0;
    virtual void Minimize() = 0;
    virtual void Terminate() = 0;

protected:
    ~TFormHost() = default;

private:
    friend class TForm;
    virtual HWND OwnerWindow() const = 0;
    virtual void FormShown(TForm* form) = 0;
    virtual void MainFormDestroyed() = 0;
    // WM_QUERYENDSESSION or WM_ENDSESSION, which reach every top-level window
    // of the program; its result is the window's answer.
    virtual LRESULT SessionEndMessage(UINT message, WPARAM wParam) = 0;
};

// A published component reference of a form class, bound by name when the
// resource is read.
struct TPublishedField {
    const char* Name;
    void (*RegisterFieldClass)();                  // makes the field's class creatable by name
    std::function<bool(TForm&, TComponent*)> Bind; // false when the class does not fit
};

// A published method of a form class, bound to an event by name.
struct TPublishedMethod {
    const char* Name;
    std::function<void(TForm&, TComponent* sender)> Call;
};

template <class Form, class Field>
TPublishedField PublishedField(const char* name, Field* Form::*member) {
    return {name, &Field::Register, [member](TForm& form, TComponent* component) {
                auto* field = dynamic_cast<Field*>(component);
                if (!field)
                    return false;
                static_cast<Form&>(form).*member = field;
                return true;
            }};
}

template <class Form>
TPublishedMethod PublishedMethod(const char* name, void (Form::*method)(TComponent*)) {
    return {name, [method](TForm& form, TComponent* sender) {
                (static_cast<Form&>(form).*method)(sender);
            }};
}

class TForm : public TComponent, public TWindowTarget, public TControlParent {
public:
    explicit TForm(TComponent* owner);
    ~TForm() override;
    const char* ClassName() const override { return "TForm"; }

    // Creates the hidden window, reads the form resource into the form and
    // applies the scaling. An error leaves the form partly built; its owner
    // destroys it.
    void ReadFromResource();
    // The layout text: the RCDATA resource named after the class, upper-cased.
    virtual Text FormResourceText() const;

    virtual std::vector<TPublishedField> PublishedFields() const { return {}; }
    virtual std::vector<TPublishedMethod> PublishedMethods() const { return {}; }

    const Text& Caption() const { return FCaption; }
    void SetCaption(const Text& caption);
    void SetBounds(int left, int top, int width, int height);

    HFONT FontHandle() override;
    HDC MeasuringDC() override;

    bool Visible() const { return FVisible; }
    // Turning visible runs OnShow first, then shows the window.
    void SetVisible(bool visible);
    void Show();
    void Hide() { SetVisible(false); }
    // A close request: the main form ends the application, any other hides.
    void Close();
    // Puts the form's content on the clipboard as text, row by row: each
    // caption as drawn with the value beside it as held (see FormTextRows).
    void CopyToClipboard();
    TWindowState WindowState() const { return FWindowState; }
    void SetWindowState(TWindowState state);

    TNotifyEvent OnShow;

    const std::vector<TControl*>& Controls() const { return FControls; }
    int HorzScrollPosition() const override;
    int VertScrollPosition() const override;

    bool SetProperty(const Text& name, const Text& value) override;
    bool SetEvent(const Text& name, TNotifyEvent handler);

protected:
    // One short handler per message the form answers (FormMessages.cpp).
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // What its controls ask and tell it (TControlParent).
    HWND ParentWindow() const override { return Handle(); }
    bool Loading() const override { return FLoading; }
    void InsertControl(TControl* control) override;
    void RemoveControl(TControl* control) override;
    void ControlBoundsChanged() override;
    void ControlFocused(TControl* control) override;
    // Ctrl+C and Ctrl+Insert copy the form's content (CopyToClipboard).
    bool PreviewKey(WORD key) override;

    // The host in force, or null.
    static TFormHost* Host();
    bool IsMainForm() const;

    // Reading the layout (FormLoading.cpp).
    void CreateFormWindow();
    void ApplyLayout(const TLayoutObject& layout);
    void CreateChild(const TLayoutObject& child);
    void SetLayoutProperties(TComponent& component, const TLayoutObject& object);
    void ScaleAfterReading();
    // Makes the font for `pixelsPerInch` and scales every control's edges by
    // the height of "0" in it over `referenceTextHeight`, the one the
    // controls are placed for now (FormScaling.h: from the edges each was
    // laid out with); then the controls take the font.
    void Rescale(int pixelsPerInch, int referenceTextHeight);
    void PlaceWindow();

    void RecreateFont();
    void DoShow();
    void FocusFirstControl();
    // The messages (FormMessages.cpp).
    bool NotifyControl(HWND from, WORD code);
    LRESULT Activated(WPARAM wParam, LPARAM lParam);
    bool SystemCommand(UINT command);
    bool MouseWheel(UINT message, WPARAM wParam);
    void DpiChanged(int pixelsPerInch, const RECT& suggested);

    Text FCaption;
    RECT FBounds = {0, 0, 320, 240};
    std::unique_ptr<TFormFont> FFont;
    int FDesignPixelsPerInch = 96;
    int FDesignTextHeight = 0;
    bool FVisible = false;
    bool FLoading = false;
    TWindowState FWindowState = TWindowState::Normal;
    std::vector<TControl*> FControls; // owned through TComponent; listed in creation order
    std::unique_ptr<TFormScroller> FScroller;
    std::unique_ptr<TControlScaling> FScaling;
};

// The RCDATA resource `name` of the program as text; raises EResNotFound.
Text LoadFormResource(const Text& name);

} // namespace hostprobe
