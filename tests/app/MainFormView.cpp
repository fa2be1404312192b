/*
 * Finds the form's controls by what they show and where they stand. A caption is found by its
 * text, and its value by position, since the value's text changes while the program runs. The
 * plural lookups keep the order of kFormRows, so an index means the same row in each array.
 */
#include "MainFormView.h"

#include "DemoDriver.h"

namespace demo_driver {

namespace {

RECT screenRect(HWND window) {
    RECT rect = {};
    GetWindowRect(window, &rect);
    return rect;
}

} // namespace

HWND captionLabel(HWND form, const FormRow& row) {
    return findChild(form, "Static", row.caption);
}

HWND valueLabel(HWND form, const FormRow& row) {
    HWND caption = captionLabel(form, row);
    if (caption == nullptr)
        return nullptr;
    const RECT captionRect = screenRect(caption);
    for (HWND child : childWindows(form)) {
        if (child == caption || windowClass(child) != "Static")
            continue;
        const RECT rect = screenRect(child);
        // The tops must be equal to the pixel; the first match in window order is taken, not the
        // nearest.
        if (rect.top == captionRect.top && rect.left > captionRect.left)
            return child;
    }
    return nullptr;
}

RowWindows valueLabels(HWND form) {
    RowWindows labels{};
    for (size_t i = 0; i < kFormRows.size(); ++i)
        labels[i] = valueLabel(form, kFormRows[i]);
    return labels;
}

RowTexts valueTexts(HWND form) {
    RowTexts texts;
    const RowWindows labels = valueLabels(form);
    // A missing label gets a text of its own, so it cannot be mistaken for an empty value.
    for (size_t i = 0; i < labels.size(); ++i)
        texts[i] = labels[i] != nullptr ? windowText(labels[i]) : "<no label>";
    return texts;
}

HWND goButton(HWND form) {
    return findChild(form, "Button", "Go");
}

SIZE windowSize(HWND window) {
    const RECT rect = screenRect(window);
    return {rect.right - rect.left, rect.bottom - rect.top};
}

} // namespace demo_driver
