#pragma once
// A form's content as text, as a person reads it off the screen: row by row
// from the top, each row from left to right. The first text of a row is its
// caption, taken as drawn; the texts beside it are its value, taken as the
// controls hold them: "Registered Owner & Company: AT&T" for a caption
// "Registered Owner && Company" beside a value "AT&T".

#include <hostprobe/Controls.h>

#include <vector>

namespace hostprobe {

// The visible controls that show content text (labels; not buttons), in rows
// as a person reads them: from the top, each row from left to right. A row
// holds the texts that begin above the bottom of its first one; its first
// text is its caption, the rest its value.
std::vector<std::vector<TControl*>> FormContentRows(const std::vector<TControl*>& controls);

// `controls` in the order a screen reader's review should meet their
// windows: each row's caption (its first text) right before the first of its
// values in `controls`; nothing else moves.
std::vector<TControl*> ReadingOrder(const std::vector<TControl*>& controls);

// The rows of FormContentRows as text, each line ended by CR LF. A row with a value reads caption,
// ":", a blank and the value; one with an empty value ends at the colon; a lone text stands by
// itself, and makes no line when it is empty. A caption that ends in a colon gets no second one.
Text FormTextRows(const std::vector<TControl*>& controls);

// `text` as a label draws it: "&&" shows one "&", and any other "&" is not
// drawn (it underlines the character after it).
Text TextAsDrawn(const Text& text);

} // namespace hostprobe
