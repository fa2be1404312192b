#pragma once
// The form resource reader. A layout is text of this shape:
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
// identifiers, or sets in brackets ([] or [a, b]). Properties named On... bind
// an event to a published method of the form. Children are created by class
// name, in the order they appear, owned by the form, and bound to the form's
// published field of the same name. Lines starting with // are comments.
//
// A layout is UTF-8. Names, numbers and symbols are ASCII; quoted text may
// hold any character and is handed on in the process's ANSI code page (on a
// code page that cannot hold a character, as the system's ANSI calls would
// show it). A layout that is not UTF-8 is an error.
#include "Exceptions.h"
#include "Text.h"

class TForm;

// A layout that cannot be read: bad syntax, or an unknown property, field or
// method. The message names the thing.
class EReadError : public Exception {
public:
    using Exception::Exception;
    const char* ClassName() const override { return "EReadError"; }
};

// Reads `layout` into `form`. Errors of the components themselves (a
// registry error while the component gathers its values) pass on unchanged.
void ReadFormText(TForm& form, const Text& layout);
