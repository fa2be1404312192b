// The order of a form's child windows, which a screen reader's review reads
// by: each row's caption (its leftmost text) comes right before the first of
// the texts beside it, whatever order the layout creates them in; nothing
// else moves.
#include "FormsTestSupport.h"

#include <gtest/gtest.h>

using namespace hostprobe;

namespace {
// A label or a button at (left, top), named and showing its name.
Text PlacedChild(const char* name, int left, int top) {
    const Text kind = Text(name) == "btn" ? "TButton" : "TLabel";
    return Text("  object ") + name + ": " + kind + "\n    Left = " + std::to_string(left) +
           "\n    Top = " + std::to_string(top) + "\n    Caption = '" + name + "'\n  end\n";
}

TEST(FormReadingOrder, EachCaptionComesRightBeforeItsValue) {
    struct Row {
        const char* Name;
        Text Children; // in the order the layout creates them
        const char* Expected;
    } const rows[] = {
        {"value made before its caption", PlacedChild("a", 100, 10) + PlacedChild("b", 10, 10),
         "b|a|"},
        {"caption made first stays", PlacedChild("a", 10, 10) + PlacedChild("b", 100, 10), "a|b|"},
        {"two values: the caption goes before the first made",
         PlacedChild("a", 200, 10) + PlacedChild("b", 100, 10) + PlacedChild("c", 10, 10),
         "c|a|b|"},
        {"two rows made values first",
         PlacedChild("a", 100, 40) + PlacedChild("b", 100, 10) + PlacedChild("c", 10, 40) +
             PlacedChild("d", 10, 10),
         "c|a|d|b|"},
        {"a lone label and a button keep their places",
         PlacedChild("btn", 200, 10) + PlacedChild("a", 100, 10) + PlacedChild("c", 10, 40) +
             PlacedChild("b", 10, 10),
         "btn|b|a|c|"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        TSuppliedLayoutForm::Layout = "object F: TSuppliedLayoutForm\n" + row.Children + "end\n";
        auto form = ReadForm<TSuppliedLayoutForm>();
        Text order;
        for (HWND child = GetWindow(form->Handle(), GW_CHILD); child;
             child = GetWindow(child, GW_HWNDNEXT))
            order += WindowText(child) + "|";
        EXPECT_EQ(row.Expected, order);
    }
}
} // namespace
