// The form reader on layouts of any bytes: made from its grammar, mutated
// from the demonstration program's own layout, nested deeply, cut anywhere.
#include "FormReader.h"
#include "Targets.h"
#include "TextSource.h"

#include <hostprobe/Exceptions.h>
#include <hostprobe/TextConversions.h>

#include <windows.h>

#include <algorithm>

using namespace hostprobe;

namespace {

// The demonstration program's layout, from this program's resources.
const std::string& DemoLayout() {
    // The resource is read on the first call and the string kept for all later ones. When the
    // resource is missing or can't be loaded the layout is empty, and the mutations then work on
    // an empty text.
    static const std::string layout = [] {
        const HRSRC resource = FindResourceA(nullptr, "TFORM1", MAKEINTRESOURCEA(10)); // RT_RCDATA
        const HGLOBAL loaded = resource ? LoadResource(nullptr, resource) : nullptr;
        const void* bytes = loaded ? LockResource(loaded) : nullptr;
        return bytes
                   ? std::string(static_cast<const char*>(bytes), SizeofResource(nullptr, resource))
                   : std::string();
    }();
    return layout;
}

// Half the draws take a listed name and half make one up. Both kinds pass IsIdentifier: a letter
// or underscore first, then letters, digits, underscores and dots, with dots allowed to stand
// together or last.
std::string Identifier(TRandom& random) {
    static const char* const kNames[] = {"Form1",     "Label1",     "btnGo",   "Caption", "Left",
                                         "Font.Name", "Font.Style", "OnClick", "TLabel",  "TButton",
                                         "TForm1",    "object",     "end",     "_",       "a.b.c",
                                         "x1",        "Anchors"};
    if (random.OneIn(2))
        return kNames[random.Below(sizeof kNames / sizeof kNames[0])];
    std::string name(1, "abcXYZ_"[random.Below(7)]);
    // A length of 0 or 1 adds nothing to the first character, so a name is never empty.
    const size_t length = random.Length(40);
    while (name.size() < length)
        name += "azAZ09_."[random.Below(8)];
    return name;
}

// A single space stands in three of the nine entries and so comes up a third of the time. The
// empty entry makes the neighbouring tokens touch, as in "Left=263".
std::string Blank(TRandom& random) {
    static const char* const kBlanks[] = {" ", " ", " ", "  ", "\t", "", "\v", "\f", "\r"};
    return kBlanks[random.Below(sizeof kBlanks / sizeof kBlanks[0])];
}

// Draws 3 to 11 end the line plainly, nine times out of twelve, so that most lines stay readable.
std::string LineEnd(TRandom& random) {
    switch (random.Below(12)) {
    case 0:
        return "\r\n";
    case 1:
        return " // " + MixedText(random, 30) + "\n";
    case 2:
        return "\n\n";
    default:
        return "\n";
    }
}

std::string Quoted(TRandom& random) {
    std::string body = random.OneIn(3) ? MixedText(random, 80) : Utf8Text(random, 80);
    std::string quoted = "'";
    for (const char c : body) {
        quoted += c;
        // An apostrophe inside a quoted text is written twice, so it's becomes 'it''s'. One in
        // twenty is left single, which closes the text early and leaves the rest of it as stray
        // tokens.
        if (c == '\'' && !random.OneIn(20))
            quoted += '\'';
    }
    return quoted + "'";
}

// Draws 6 to 8 fall to the default, so a third of the values are plain identifiers; texts take two
// draws of nine, and the other kinds one each.
std::string Value(TRandom& random) {
    switch (random.Below(9)) {
    case 0: {
        // Signs without digits, leading zeros and 2147483648, one more than a 32-bit int can hold,
        // probe the edges of what counts as a number.
        static const char* const kNumbers[] = {"0", "-11", "263", "+5",         "-",
                                               "+", "007", "-0",  "2147483648", "99999999999"};
        return kNumbers[random.Below(sizeof kNumbers / sizeof kNumbers[0])];
    }
    case 1:
        return std::to_string(static_cast<int>(random.Next()));
    case 2:
    case 3:
        return Quoted(random);
    case 4:
        return Quoted(random) + " " + Quoted(random); // two texts where one belongs
    case 5: {
        std::string set = "[";
        // Up to three names; none gives "[]". The separator is now and then a space without a
        // comma, a comma may trail, and one set in twenty lacks its closing bracket, so each rule
        // that IsSet checks is also broken in the input.
        const size_t count = random.Below(4);
        for (size_t i = 0; i < count; ++i) {
            if (i > 0)
                set += random.OneIn(6) ? " " : random.OneIn(2) ? ", " : ",";
            set += Identifier(random);
        }
        if (random.OneIn(8))
            set += ",";
        return set + (random.OneIn(20) ? "" : "]");
    }
    default:
        return Identifier(random);
    }
}

std::string Object(TRandom& random, int depth, size_t& budget) {
    const std::string indent(static_cast<size_t>(depth) * 2, ' ');
    // One header in thirty loses the space after the keyword, which then runs into the name, as in
    // "objectForm1".
    std::string text = indent + "object" + (random.OneIn(30) ? "" : " ") + Identifier(random) +
                       Blank(random) + ":" + Blank(random) + Identifier(random) + LineEnd(random);
    const size_t properties = random.Below(6);
    for (size_t i = 0; i < properties && budget > 0; ++i, --budget)
        text += indent + "  " + Identifier(random) + Blank(random) + "=" + Blank(random) +
                Value(random) + LineEnd(random);
    // An object at depth 6 gets no children, so the recursion from depth 0 ends after seven
    // levels. Deeper nesting comes from Mutate.
    const size_t children = depth < 6 ? random.Below(4) : 0;
    for (size_t i = 0; i < children && budget > 0; ++i, --budget)
        text += Object(random, depth + 1, budget);
    return text + indent + "end" + LineEnd(random);
}

// The end of the text counts as a place too, so the result runs from 0 to size() and is 0 for an
// empty text. Insert, erase and substr all accept the end; indexing a character there needs a
// check of its own.
size_t RandomPlace(TRandom& random, const std::string& text) {
    return random.Below(text.size() + 1);
}

// A place just after a line break, or the start.
size_t LineStart(TRandom& random, const std::string& text) {
    const size_t place = RandomPlace(random, text);
    // The search starts one before the place, so a place already at a line's start finds the break
    // just before it and stays. In "ab\ncd" places 3 and 4 both give 3, and place 2 gives 0.
    const size_t found = text.rfind('\n', place == 0 ? 0 : place - 1);
    // Place 0 is tested apart: in a text that begins with a line break the search would find that
    // break and return 1, past the place asked for.
    return place == 0 || found == std::string::npos ? 0 : found + 1;
}

// Makes one edit in place. The text may be empty before or after it, so each case must cope with
// finding nothing to change. Two draws of eleven fall to the default.
void Mutate(TRandom& random, std::string& text) {
    switch (random.Below(11)) {
    case 0: // a byte changed
        // Below(0) returns 0, which in an empty text is no character that may be changed.
        if (!text.empty())
            text[random.Below(text.size())] =
                random.OneIn(2) ? SpecialByte(random) : static_cast<char>(random.Below(256));
        break;
    case 1: { // something inserted
        static const char* const kTokens[] = {"object ", "end\n", "'", "''", "[", "]",  "//",
                                              "\r",      "\n",    ":", "=",  ",", "\0", "-"};
        std::string piece;
        switch (random.Below(4)) {
        case 0:
            piece = std::string(kTokens[random.Below(sizeof kTokens / sizeof kTokens[0])]);
            // The "\0" token is taken as a C string and so arrives empty; here it becomes one zero
            // byte.
            if (piece.empty())
                piece.assign(1, '\0');
            break;
        case 1:
            piece = Utf8Character(random);
            break;
        case 2:
            piece = BrokenUtf8(random);
            break;
        default:
            piece = MixedText(random, 16);
        }
        text.insert(RandomPlace(random, text), piece);
        break;
    }
    case 2: { // a piece removed
        const size_t start = RandomPlace(random, text);
        // The count may run past the end, where erase stops by itself.
        text.erase(start, random.Below(32));
        break;
    }
    case 3: { // a piece repeated, now and then many times over
        const size_t start = RandomPlace(random, text);
        const std::string piece = text.substr(start, random.Between(1, 40));
        // Usually at most seven copies. The long runs reach 19999 copies of up to 40 bytes, or
        // 799960 bytes. A place at the very end gives an empty piece and changes nothing.
        const size_t times = random.OneIn(20) ? random.Below(20000) : random.Below(8);
        std::string run;
        for (size_t i = 0; i < times && run.size() < 2000000; ++i)
            run += piece;
        text.insert(start, run);
        break;
    }
    case 4: // cut short
        text.resize(RandomPlace(random, text));
        break;
    case 5: { // objects nested deeply, each closed or not
        // One time in ten the depth may reach 99999. CheckObject accepts no tree deeper than 64
        // objects, so the reader has to refuse such nesting with its own error instead of
        // returning a tree or exhausting the stack.
        const size_t depth = random.OneIn(10) ? random.Below(100000) : random.Below(100);
        std::string opening, closing;
        for (size_t i = 0; i < depth; ++i) {
            opening += "object o" + std::to_string(i % 10) + ": T\n";
            closing += "end\n";
        }
        const size_t start = LineStart(random, text);
        text.insert(start, opening);
        // Three times in four the matching ends go in as well. Their place is chosen in the text
        // after the opening lines and then shifted by start and the opening's size, so they can't
        // land among those lines: start 10, an opening of 30 bytes and place 5 in the rest give
        // 45.
        if (!random.OneIn(4))
            text.insert(LineStart(random, text.substr(start + opening.size())) + start +
                            opening.size(),
                        closing);
        break;
    }
    case 6: { // two lines swapped
        const size_t a = LineStart(random, text);
        // The last line may have no break; find then gives npos, and the line ends with the text.
        const size_t aEnd = std::min(text.find('\n', a), text.size());
        const std::string line = text.substr(a, aEnd - a);
        // The line moves without its break, so an empty line stays behind and the moved text lands
        // in front of another line's: "a\nb\n" can become "\nab\n".
        text.erase(a, aEnd - a);
        text.insert(LineStart(random, text), line);
        break;
    }
    case 7: { // line breaks of another kind
        const size_t at = text.find('\n', RandomPlace(random, text));
        // With no break after the chosen place the text stays as it was. A lone "\r" put in here
        // is not counted as a line end by FuzzLayout, so the reader's line numbers must not run
        // ahead because of it.
        if (at != std::string::npos)
            text.replace(at, 1, random.OneIn(2) ? "\r\n" : "\r");
        break;
    }
    case 8: // a byte order mark, or text before the layout
        text.insert(0, random.OneIn(2) ? "\xEF\xBB\xBF" : MixedText(random, 8));
        break;
    default: { // a quoted text or comment of any bytes
        // The apostrophe found may open a text, close one or be half of a doubled pair, so the
        // bytes land inside the quotes or just behind them.
        const size_t at = text.find('\'', RandomPlace(random, text));
        if (at != std::string::npos)
            text.insert(at + 1, MixedText(random, 40));
        break;
    }
    }
}

// One layout in ten is plain mixed text and is returned unmutated; three start from the
// demonstration layout and six from the grammar.
std::string RandomLayout(TRandom& random) {
    std::string layout;
    switch (random.Below(10)) {
    case 0:
        return MixedText(random, 400);
    case 1:
    case 2:
    case 3:
        layout = DemoLayout();
        break;
    default: {
        size_t budget = random.Below(40);
        layout = Object(random, 0, budget);
    }
    }
    // From none to four mutations. One time in five there are none, which keeps some layouts whole
    // enough to reach the checks on the finished tree.
    const size_t mutations = random.Below(5);
    for (size_t i = 0; i < mutations; ++i)
        Mutate(random, layout);
    return layout;
}

// The ranges are spelled out for ASCII, so neither the locale nor a byte above 127 can pass as a
// letter. "a..b" and "x." pass; an empty text or a leading digit or dot doesn't.
bool IsIdentifier(const std::string& text) {
    auto letter = [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
    };
    if (text.empty() || !letter(text[0]))
        return false;
    return std::all_of(text.begin(), text.end(),
                       [&](char c) { return letter(c) || (c >= '0' && c <= '9') || c == '.'; });
}

bool IsWholeNumber(const std::string& text) {
    // For an empty text text[0] is the terminating zero, so no sign is counted and the size test
    // below returns false. A sign alone fails the same test. The size of the number is not judged:
    // "99999999999" passes.
    const size_t digits = text[0] == '-' || text[0] == '+' ? 1 : 0;
    return text.size() > digits &&
           std::all_of(text.begin() + static_cast<std::ptrdiff_t>(digits), text.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

// "[]" or "[a,b,...]": identifiers separated by single commas.
bool IsSet(const std::string& text) {
    // The size is tested first because front() and back() need at least one character, and two are
    // needed for both brackets.
    if (text.size() < 2 || text.front() != '[' || text.back() != ']')
        return false;
    if (text.size() == 2)
        return true;
    const std::string inside = text.substr(1, text.size() - 2);
    size_t start = 0;
    for (;;) {
        // For "[a,b]" the inside is "a,b": the first round checks "a" and moves start to 2, the
        // second finds no comma and checks "b" up to the end. "[a,]" leaves an empty last piece,
        // which is no identifier, and a space after a comma fails too.
        const size_t comma = std::min(inside.find(',', start), inside.size());
        if (!IsIdentifier(inside.substr(start, comma - start)))
            return false;
        if (comma == inside.size())
            return true;
        start = comma + 1;
    }
}

// The layout again, as a layout's author would write this tree.
std::string Written(const TLayoutObject& object) {
    std::string text = "object " + object.Name + ": " + object.ClassName + "\n";
    for (const TLayoutProperty& property : object.Properties) {
        text += property.Name + " = ";
        if (property.Kind == TLayoutValueKind::Text) {
            text += "'";
            // Apostrophes are doubled again, since the value in the tree holds them singly.
            // Without this a text such as it's would end after "it" when read back.
            for (const char c : Utf8FromText(property.Value))
                text += c == '\'' ? std::string("''") : std::string(1, c);
            text += "'";
        } else {
            text += property.Value;
        }
        text += "\n";
    }
    for (const TLayoutObject& child : object.Children)
        text += Written(child);
    return text + "end\n";
}

// The tree in one line, texts in UTF-8, to compare two trees.
std::string Dump(const TLayoutObject& object) {
    // The line numbers are left out, because Written places everything on new lines. The kind is
    // part of the dump, so that a text 'Left' and an identifier Left count as different values.
    std::string dump = object.Name + ":" + object.ClassName + "{";
    for (const TLayoutProperty& property : object.Properties)
        dump += property.Name + "=" + std::to_string(static_cast<int>(property.Kind)) + ":" +
                (property.Kind == TLayoutValueKind::Text ? Utf8FromText(property.Value)
                                                         : property.Value) +
                ";";
    for (const TLayoutObject& child : object.Children)
        dump += Dump(child);
    return dump + "}";
}

// Walks the tree from the root, which the caller passes as depth 1, so the limit of 64 includes
// the root itself.
void CheckObject(TFuzzCase& fuzzCase, const TLayoutObject& object, int depth, int parentLine,
                 int lines) {
    fuzzCase.Check(depth <= 64, "a tree deeper than 64 objects");
    fuzzCase.Check(object.Line >= parentLine && object.Line <= lines,
                   "an object's line outside the layout or before its parent's");
    fuzzCase.Check(IsIdentifier(object.Name), "an object name that is not an identifier");
    fuzzCase.Check(IsIdentifier(object.ClassName), "a class name that is not an identifier");
    for (const TLayoutProperty& property : object.Properties) {
        fuzzCase.Check(IsIdentifier(property.Name), "a property name that is not an identifier");
        switch (property.Kind) {
        case TLayoutValueKind::Number:
            // Fail is used here instead of Check so that the message with the value in it is built
            // only when it is needed.
            if (!IsWholeNumber(property.Value))
                fuzzCase.Fail("a number value that is no whole number: " + property.Value);
            break;
        case TLayoutValueKind::Identifier:
            fuzzCase.Check(IsIdentifier(property.Value),
                           "an identifier value that is not an identifier");
            break;
        case TLayoutValueKind::Set:
            if (!IsSet(property.Value))
                fuzzCase.Fail("a set value that is not identifiers between commas: " +
                              property.Value);
            break;
        case TLayoutValueKind::Text:
            fuzzCase.Check(property.Value.find('\n') == std::string::npos,
                           "a text value holding a line break");
            // The bytes of a text can be held to UTF-8 only where the process's ANSI code page is
            // UTF-8; under another code page other bytes are legitimate.
            if (GetACP() == CP_UTF8)
                fuzzCase.Check(IsWellFormedUtf8(property.Value), "a text value that is not UTF-8");
            break;
        }
    }
    int line = object.Line;
    for (const TLayoutObject& child : object.Children) {
        CheckObject(fuzzCase, child, depth + 1, line, lines);
        line = child.Line;
    }
}

} // namespace

void FuzzLayout(TRandom& random, TFuzzCase& fuzzCase) {
    const std::string layout = RandomLayout(random);
    fuzzCase.AddText("layout", layout);
    const auto placed = Placed(layout);
    // One more than the breaks: an empty layout has one line, and "a\n" has two, so an error
    // reported at the very end still lies within the layout.
    const int lines = static_cast<int>(std::count(layout.begin(), layout.end(), '\n')) + 1;

    TLayoutObject tree;
    const TRaised raised = Raising(fuzzCase, [&] { tree = ReadLayout(*placed); });
    // Refusing a layout is a proper outcome, but only as EReadError with a line number inside the
    // layout. Such a case ends here, since there is no tree to check.
    if (raised.Any) {
        if (!fuzzCase.Check(raised.ClassName == "EReadError", "an error other than EReadError"))
            return;
        const std::string& message = raised.Message;
        int line = 0;
        size_t at = 5;
        while (at < message.size() && message[at] >= '0' && message[at] <= '9' && line < 1000000)
            line = line * 10 + (message[at++] - '0');
        // The prefix is compared first: a message shorter than five characters stops there, before
        // compare is called with a start beyond its end, which would throw.
        if (message.compare(0, 5, "Line ") != 0 || line < 1 || line > lines ||
            message.compare(at, 2, ": ") != 0 || message.size() <= at + 2)
            fuzzCase.Fail("a message not of the form \"Line <n>: <what>\" within the layout: " +
                          message);
        return;
    }
    CheckObject(fuzzCase, tree, 1, 1, lines);
    // What it read, written out again, reads the same.
    TLayoutObject again;
    const std::string rewritten = Written(tree);
    const auto placedAgain = Placed(rewritten);
    // The first reading may raise, this one may not: whatever the reader accepted must be readable
    // again in the plain form Written gives it.
    NotRaising(fuzzCase, "the layout written again from what was read",
               [&] { again = ReadLayout(*placedAgain); });
    fuzzCase.Check(Dump(again) == Dump(tree),
                   "the layout written again from what was read reads otherwise");
}
