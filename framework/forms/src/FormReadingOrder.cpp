// The order of a form's child windows, which a screen reader's review walks
// and reads by: each row's caption right before its value. The controls, and
// their windows, are made in the layout's order; then only the captions move.

#include <hostprobe/Forms.h>

#include "FormText.h"

namespace hostprobe {

namespace {
// Of the row's values (all but its caption, the first), the one whose window
// comes first among the form's children.
HWND FirstValueWindow(HWND form, const std::vector<TControl*>& row) {
    for (HWND child = GetWindow(form, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        for (size_t i = 1; i < row.size(); ++i)
            if (row[i]->Handle() == child)
                return child;
    return nullptr;
}
} // namespace

// The rows are the ones a copy of the form's content holds (FormContentRows).
// Moving a caption, a label, changes nothing else: the order of the controls
// that take the focus (the tab order) stays the layout's.
void TForm::OrderCaptionsBeforeValues() {
    for (const std::vector<TControl*>& row : FormContentRows(FControls)) {
        if (row.size() < 2)
            continue;
        const HWND caption = row.front()->Handle();
        const HWND value = FirstValueWindow(Handle(), row);
        const HWND before = value ? GetWindow(value, GW_HWNDPREV) : nullptr;
        if (!value || before == caption)
            continue;
        SetWindowPos(caption, before ? before : HWND_TOP, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOREDRAW);
    }
}

} // namespace hostprobe
