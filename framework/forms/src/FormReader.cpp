/*
 * Parses a layout by recursive descent with one token of lookahead. TLayoutParser first checks the
 * whole text for UTF-8, then asks TLexer for one token at a time and keeps the current one in
 * FToken. Each reading method starts with FToken on the first token of its construct and leaves it
 * on the first token after it, so the methods can be chained without backing up. Errors found here
 * are raised through FailAt with a line number, so the caller gets a complete tree or an
 * exception.
 */
#include "FormReader.h"

#include <hostprobe/TextConversions.h>

#include <windows.h>

#include <algorithm>

namespace hostprobe {

namespace {
enum class TTokenKind { Identifier, Number, String, Symbol, End };

// A token as built by default is the End token, which is what the lexer returns once the text is
// used up. Line is where the token starts.
struct TToken {
    TTokenKind Kind = TTokenKind::End;
    Text Value;
    int Line = 0;
};

// Deeper nesting than any form has is refused rather than followed down the stack.
constexpr int kDeepestNesting = 64;

// The layout's own characters are ASCII, tested as such whatever the C
// library's locale says of bytes above 0x7F. Other characters may stand only
// in quoted text.
bool IsLetter(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool IsDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}
bool IsBlank(unsigned char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}
bool IsIdentifierChar(unsigned char c) {
    // The dot makes a dotted name such as Font.Height one token. Digits and dots cannot begin an
    // identifier, because Next tests the first character with IsLetter.
    return IsLetter(c) || IsDigit(c) || c == '.';
}

[[noreturn]] void FailAt(int line, const Text& what) {
    Raise(EReadError(FormatMessageN("Line %s: %s", {TextFromInt(line), what})));
}

// Splits the layout text (UTF-8) into tokens.
class TLexer {
public:
    explicit TLexer(const Text& text) : FText(text) {}

    // At the end of the text this returns an End token however often it is called, so the parser
    // may advance freely. The line is noted only after blanks and comments are skipped; otherwise
    // errors would name the line of the previous token.
    TToken Next() {
        SkipBlanksAndComments();
        TToken token;
        token.Line = FLine;
        if (AtEnd())
            return token;
        const unsigned char first = Peek();
        if (IsLetter(first)) {
            token.Kind = TTokenKind::Identifier;
            token.Value = TakeWhile(IsIdentifierChar);
        } else if (IsDigit(first) || ((first == '-' || first == '+') && IsDigit(PeekNext()))) {
            // A sign belongs to the number only when a digit follows directly: "-11" is one
            // Number, while "- 11" is the Symbol "-" and the Number "11". The digits stay text, so
            // no range is checked here.
            token.Kind = TTokenKind::Number;
            ++FPosition; // the sign or the first digit
            token.Value = Text(1, static_cast<char>(first)) + TakeWhile(IsDigit);
        } else if (first == '\'') {
            token.Kind = TTokenKind::String;
            token.Value = ReadQuoted();
        } else {
            // Any other character, whole: one that is not ASCII is never
            // split, so no message built from it holds half a character.
            token.Kind = TTokenKind::Symbol;
            const size_t length = CharacterLength(FText, FPosition, CP_UTF8);
            token.Value = FText.substr(FPosition, length);
            FPosition += length;
        }
        return token;
    }

private:
    bool AtEnd() const { return FPosition >= FText.size(); }
    // Needs a current byte: callers test AtEnd first.
    unsigned char Peek() const { return static_cast<unsigned char>(FText[FPosition]); }
    // The byte after the current one; 0 at the end.
    unsigned char PeekNext() const {
        return FPosition + 1 < FText.size() ? static_cast<unsigned char>(FText[FPosition + 1]) : 0;
    }

    Text TakeWhile(bool (*accepts)(unsigned char)) {
        const size_t start = FPosition;
        while (!AtEnd() && accepts(Peek()))
            ++FPosition;
        return FText.substr(start, FPosition - start);
    }

    void SkipBlanksAndComments() {
        while (!AtEnd()) {
            const unsigned char c = Peek();
            // Tested before IsBlank, which accepts a newline too and would pass over it without
            // counting the line.
            if (c == '\n') {
                ++FLine;
                ++FPosition;
            } else if (IsBlank(c)) {
                ++FPosition;
            } else if (FText.compare(FPosition, 2, "//") == 0) {
                // Stops on the newline, not after it, so that the next pass of the outer loop
                // counts the line.
                while (!AtEnd() && Peek() != '\n')
                    ++FPosition;
            } else {
                return;
            }
        }
    }

    Text ReadQuoted() {
        Text value;
        ++FPosition; // the opening quote
        for (;;) {
            // Quoted text cannot run over a line end, so FLine needs no counting here and the
            // error names the line the quote opened on.
            if (AtEnd() || Peek() == '\n')
                FailAt(FLine, "unterminated string");
            const char c = FText[FPosition++];
            if (c != '\'') {
                // Bytes are gathered as they stand and converted together at the closing quote,
                // since one character may take several bytes. A doubled quote gives one: 'it''s'
                // becomes it's.
                value += c;
            } else if (!AtEnd() && Peek() == '\'') {
                value += '\'';
                ++FPosition;
            } else {
                return TextFromUtf8(value); // in the process's code page
            }
        }
    }

    // A reference, not a copy: the layout text must outlive the lexer.
    const Text& FText;
    size_t FPosition = 0;
    int FLine = 1;
};

class TLayoutParser {
public:
    explicit TLayoutParser(const Text& layout) : FLexer(layout) {
        CheckUtf8(layout);
        Advance();
    }

    TLayoutObject Read() {
        TLayoutObject root = ReadObject(1);
        if (FToken.Kind != TTokenKind::End)
            Fail("text after the form's end");
        return root;
    }

private:
    void Advance() { FToken = FLexer.Next(); }

    // A layout in another encoding would show other characters than its
    // author wrote; say where instead.
    static void CheckUtf8(const Text& layout) {
        int line = 1;
        // The last line has no newline, so find gives npos and min turns it into the text's size;
        // start then passes the size and ends the loop. For "a\nb", size 3, the lines are 0 to 1
        // and 2 to 3, then start is 4. An empty layout passes as one empty line and fails later,
        // where "object" is expected.
        for (size_t start = 0; start <= layout.size(); ++line) {
            const size_t end = std::min(layout.find('\n', start), layout.size());
            if (!IsUtf8(layout.substr(start, end - start)))
                FailAt(line, "text that is not UTF-8");
            start = end + 1;
        }
    }

    [[noreturn]] void Fail(const Text& what) { FailAt(FToken.Line, what); }

    // Keywords are ordinary identifiers, matched with their exact case and only where the grammar
    // asks for them. A property therefore cannot be called "end" or "object", though
    // ExpectIdentifier would take either as a name.
    bool IsKeyword(const char* keyword) const {
        return FToken.Kind == TTokenKind::Identifier && FToken.Value == keyword;
    }
    bool IsSymbol(const char* symbol) const {
        return FToken.Kind == TTokenKind::Symbol && FToken.Value == symbol;
    }

    void ExpectKeyword(const char* keyword) {
        if (!IsKeyword(keyword))
            Fail(Text("'") + keyword + "' expected");
        Advance();
    }

    void ExpectSymbol(const char* symbol) {
        if (!IsSymbol(symbol))
            Fail(Text("'") + symbol + "' expected");
        Advance();
    }

    Text ExpectIdentifier(const char* what) {
        if (FToken.Kind != TTokenKind::Identifier)
            Fail(Text(what) + " expected");
        // Copied before Advance, which overwrites FToken.
        Text value = FToken.Value;
        Advance();
        return value;
    }

    // "object Name: Class", its properties and children, and its "end".
    TLayoutObject ReadObject(int depth) {
        // The root has depth 1, so 64 levels are read and an object on the 65th is refused.
        if (depth > kDeepestNesting)
            Fail("objects nested too deeply");
        TLayoutObject object;
        object.Line = FToken.Line;
        ExpectKeyword("object");
        object.Name = ExpectIdentifier(depth == 1 ? "a form name" : "a component name");
        ExpectSymbol(":");
        object.ClassName = ExpectIdentifier("a class name");
        for (;;) {
            // Both keywords must be tested before the general identifier case, which would take
            // them for property names. Properties and children may be mixed in the text, but each
            // kind goes to its own list, and repeated names are all kept.
            if (IsKeyword("end")) {
                Advance();
                return object;
            }
            if (IsKeyword("object"))
                object.Children.push_back(ReadObject(depth + 1));
            else if (FToken.Kind == TTokenKind::Identifier)
                object.Properties.push_back(ReadProperty());
            else if (FToken.Kind == TTokenKind::End)
                Fail("'end' expected");
            else
                Fail("a property, 'object' or 'end' expected");
        }
    }

    // Line ends are not tokens, so a forgotten value takes the next word: "Left =" followed by
    // "Top = 8" reads Top as Left's value, and the error comes at the second "=".
    TLayoutProperty ReadProperty() {
        TLayoutProperty property;
        property.Name = ExpectIdentifier("a property name");
        ExpectSymbol("=");
        switch (FToken.Kind) {
        case TTokenKind::Number:
            property.Kind = TLayoutValueKind::Number;
            break;
        case TTokenKind::String:
            property.Kind = TLayoutValueKind::Text;
            break;
        case TTokenKind::Identifier:
            property.Kind = TLayoutValueKind::Identifier;
            break;
        default:
            if (!IsSymbol("["))
                Fail("a value expected");
            // A set spans several tokens, so it returns early: ReadSet has already moved past the
            // "]".
            property.Kind = TLayoutValueKind::Set;
            property.Value = ReadSet();
            return property;
        }
        property.Value = FToken.Value;
        Advance();
        return property;
    }

    // "[a, b]" as "[a,b]": identifiers, one comma between each two.
    Text ReadSet() {
        Text value = "[";
        Advance();
        while (!IsSymbol("]")) {
            // More than the opening bracket means an element is already there, so a comma must
            // come next. "[a, b]" grows as "[", "[a", "[a,", "[a,b"; "[]" skips the loop, and
            // "[a,]" fails after its comma. The End token fails these tests too, so an unclosed
            // set cannot loop forever.
            if (value.size() > 1) {
                if (!IsSymbol(","))
                    Fail("']' expected");
                Advance();
                value += ",";
                if (FToken.Kind != TTokenKind::Identifier)
                    Fail("a set element expected");
            } else if (FToken.Kind != TTokenKind::Identifier) {
                Fail("']' expected");
            }
            value += FToken.Value;
            Advance();
        }
        Advance();
        return value + "]";
    }

    TLexer FLexer;
    TToken FToken;
};
} // namespace

// The parser lives only for this call, which is as long as its reference to the layout is needed.
TLayoutObject ReadLayout(const Text& layout) {
    return TLayoutParser(layout).Read();
}

} // namespace hostprobe
