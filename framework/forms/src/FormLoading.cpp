// Reading a form from its layout: the window, the components the layout
// names, their properties and events, then the scaling and the windows of the
// controls, each made once in its final place and font. The scaling is done
// again when the window moves to a screen of other pixels per inch.

#include <hostprobe/Forms.h>

#include <hostprobe/TextConversions.h>

#include "FormFont.h"
#include "FormReader.h"
#include "FormScaling.h"
#include "FormScroller.h"
#include "FormText.h"
#include "GdiHandles.h"
#include "WindowClasses.h"

#include <algorithm>
#include <cctype>

namespace hostprobe {

namespace {
[[noreturn]] void RaiseNoSuchProperty(const TComponent& component, const Text& name) {
    Raise(EReadError(FormatMessageN("Error reading %s.%s: Property %s does not exist",
                                    {component.Name(), name, name})));
}
} // namespace

Text LoadFormResource(const Text& name) {
    HMODULE module = GetModuleHandleA(nullptr);
    HRSRC resource = FindResourceA(module, name.c_str(), MAKEINTRESOURCEA(10)); // RT_RCDATA
    HGLOBAL loaded = resource ? LoadResource(module, resource) : nullptr;
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data)
        Raise(EResNotFound(FormatMessage1("Resource %s not found", name)));
    return Text(static_cast<const char*>(data), SizeofResource(module, resource));
}

Text TForm::FormResourceText() const {
    Text name = ClassName();
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return LoadFormResource(name);
}

void TForm::CreateFormWindow() {
    if (HandleAllocated())
        return;
    TFormHost* host = Host();
    HICON icon = host ? host->Icon() : nullptr;
    RegisterOwnWindowClass(ClassName(), reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1), icon);
    // The class carries the icon: setting it on the window as well would make
    // the window manager convert it once more.
    CreateOwnWindow(ClassName(), 0, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, FCaption.c_str(),
                    FBounds, host ? host->OwnerWindow() : nullptr);
}

// The window is created first, hidden and not yet placed, so that a failed
// read destroys it with the form. While the layout is applied, the form and
// its controls only take their properties; then the form makes its font,
// scales and sizes the controls, places its window and creates each control's
// window once, in its final place and font, each caption's before its
// value's (the order a screen reader meets them). Nothing is drawn before the
// form shows.
void TForm::ReadFromResource() {
    CreateFormWindow();
    TFormScroller::TBatch batch(*FScroller);
    const TLayoutObject layout = ReadLayout(FormResourceText());
    FLoading = true;
    try {
        ApplyLayout(layout);
    } catch (...) {
        FLoading = false;
        throw;
    }
    FLoading = false;
    ScaleAfterReading();
    PlaceWindow();
    // The windows in the order a screen reader's review meets them, each
    // caption right before its value; the controls stay in the layout's
    // order. (Moving a window later costs Wine as much as making it.)
    for (TControl* control : ReadingOrder(FControls))
        control->CreateHandle();
    FScroller->RequestUpdate(); // made when the batch closes
}

void TForm::ApplyLayout(const TLayoutObject& layout) {
    if (layout.ClassName != ClassName())
        Raise(
            EReadError(FormatMessageN("Line %s: the layout is for %s, not for %s",
                                      {TextFromInt(layout.Line), layout.ClassName, ClassName()})));
    SetName(layout.Name);
    for (const TPublishedField& field : PublishedFields())
        field.RegisterFieldClass();
    SetLayoutProperties(*this, layout);
    for (const TLayoutObject& child : layout.Children)
        CreateChild(child);
}

// A child of the layout, at any depth, is owned by the form, placed on it when
// it is a control, and bound to the form's published field of its name.
void TForm::CreateChild(const TLayoutObject& child) {
    TComponent* component = &CreateOwnedComponent(child.ClassName, *this);
    component->SetName(child.Name);
    if (auto* control = dynamic_cast<TControl*>(component))
        control->SetParent(this);
    const auto fields = PublishedFields();
    const auto field = std::find_if(fields.begin(), fields.end(),
                                    [&](const TPublishedField& f) { return child.Name == f.Name; });
    if (field == fields.end())
        Raise(EReadError(
            FormatMessageN("Field %s.%s does not exist: %s must publish a field %s of class %s "
                           "(see PublishedFields)",
                           {Name(), child.Name, ClassName(), child.Name, child.ClassName})));
    if (!field->Bind(*this, component))
        Raise(EReadError(FormatMessageN("Field %s.%s is not of class %s",
                                        {Name(), child.Name, component->ClassName()})));
    SetLayoutProperties(*component, child);
    for (const TLayoutObject& grandchild : child.Children)
        CreateChild(grandchild);
}

// Each property in turn; one named On... whose value is an identifier binds
// that event to the form's published method of that name.
void TForm::SetLayoutProperties(TComponent& component, const TLayoutObject& object) {
    for (const TLayoutProperty& property : object.Properties) {
        const Text& name = property.Name;
        const bool isEvent = name.size() > 2 && name.compare(0, 2, "On") == 0 &&
                             property.Kind == TLayoutValueKind::Identifier;
        if (!isEvent) {
            if (!component.SetProperty(name, property.Value))
                RaiseNoSuchProperty(component, name);
            continue;
        }
        const auto methods = PublishedMethods();
        const auto method =
            std::find_if(methods.begin(), methods.end(),
                         [&](const TPublishedMethod& m) { return property.Value == m.Name; });
        if (method == methods.end())
            Raise(
                EReadError(FormatMessageN("Error reading %s.%s: Method %s does not exist in %s",
                                          {component.Name(), name, property.Value, ClassName()})));
        auto call = method->Call;
        TNotifyEvent handler = [this, call](TComponent* sender) { call(*this, sender); };
        bool bound = false;
        if (&component == this)
            bound = SetEvent(name, handler);
        else if (auto* control = dynamic_cast<TControl*>(&component))
            bound = control->SetEvent(name, handler);
        if (!bound)
            RaiseNoSuchProperty(component, name);
    }
}

void TForm::ScaleAfterReading() {
    Rescale(GetDeviceCaps(TScreenDC().Get(), LOGPIXELSY), FDesignTextHeight);
}

void TForm::Rescale(int pixelsPerInch, int referenceTextHeight) {
    FFont->ScaleHeight(pixelsPerInch, FDesignPixelsPerInch);
    const TFontHandle previous = FFont->Remake();
    const int measured = FFont->MeasuredTextHeight();
    if (referenceTextHeight > 0) {
        // The same part of the content stays in view; the controls are placed
        // at the new position below.
        if (measured != referenceTextHeight)
            FScroller->ScalePosition(measured, referenceTextHeight);
        FScaling->Scale(FControls, referenceTextHeight, measured);
    }
    FScroller->SetLineStep(measured);
    // Labels size themselves to their text in the new font.
    for (TControl* control : FControls)
        control->ParentFontChanged();
    FScaling->NoteWhereTheyAre(FControls);
    // `previous` is released here, once no control uses it.
}

void TForm::PlaceWindow() {
    if (!HandleAllocated())
        return;
    SetWindowPos(Handle(), nullptr, FBounds.left, FBounds.top, FBounds.right - FBounds.left,
                 FBounds.bottom - FBounds.top, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    SetWindowTextA(Handle(), FCaption.c_str());
}

} // namespace hostprobe
