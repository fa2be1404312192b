#pragma once
// The form resource reader: turns a layout's text into the objects it
// describes, and knows nothing of forms. A layout is text of this shape:
//
//   object Form1: TForm1
//     Caption = 'Hostprobe Component Demo Form'
//     Font.Height = -11
//     OnShow = FormShow
//     object btnGo: TButton
//       Left = 8
//       Caption = 'Go'
//       OnClick = btnGoClick
//     end
//   end
//
// Values are whole numbers, 'quoted text' ('' stands for one quote mark),
// identifiers, or sets in brackets ([] or [a, b]). Two slashes outside quoted
// text start a comment that runs to the end of the line.
//
// A layout is UTF-8. Names, numbers and symbols are ASCII; quoted text may
// hold any character and is handed on in the process's ANSI code page (on a
// code page that cannot hold a character, as the system's ANSI calls would
// show it). A layout that is not UTF-8 is an error.

#include <hostprobe/Exceptions.h>
#include <hostprobe/Text.h>

#include <vector>

namespace hostprobe {

enum class TLayoutValueKind { Number, Text, Identifier, Set };

// One property of a layout object: `Name = Value`.
struct TLayoutProperty {
    Text Name;
    // A number as written; a text without its quotes; an identifier; a set as
    // "[a,b]" with no blanks.
    Text Value;
    TLayoutValueKind Kind;
};

// One object of a layout: `object Name: ClassName`, then its properties and
// its children, each in the order written, then `end`.
struct TLayoutObject {
    int Line = 0; // where its "object" stands
    Text Name;
    Text ClassName;
    std::vector<TLayoutProperty> Properties;
    std::vector<TLayoutObject> Children;
};

// Reads a layout: one object and nothing after it. Raises EReadError
// "Line <n>: <what>" for text that is not UTF-8 or does not have the shape
// above.
TLayoutObject ReadLayout(const Text& layout);

} // namespace hostprobe
