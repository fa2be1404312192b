/*
 * Turns layout text into calls on a form that already exists. A lexer cuts the text into tokens,
 * and a recursive-descent reader, holding one token of lookahead, sets names, properties and
 * events and creates the children. The encoding of the whole text is checked before the first
 * token is read. Each child is named, given its parent and bound to its field before its own body
 * is read. Errors are raised on the spot, and what was applied to the form up to then is not
 * undone here.
 */
#include "FormReader.h"

#include "Controls.h"
#include "Forms.h"
#include "TextConversions.h"

#include <algorithm>
#include <windows.h>

namespace {
enum class TTokenKind { Identifier, Number, String, Symbol, End };

// A token left at its defaults means the end of the text. Line is where the token starts, for
// error messages.
struct TToken {
    TTokenKind Kind = TTokenKind::End;
    Text Value;
    int Line = 0;
};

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

// Splits the layout text (UTF-8) into tokens.
class TLexer {
public:
    explicit TLexer(const Text& text) : FText(text) {}

    // Once the text is used up, every further call returns End again, so the reader may look at
    // its token at any time without a check of its own.
    TToken Next() {
        SkipBlanksAndComments();
        TToken token;
        token.Line = FLine;
        if (FPosition >= FText.size())
            return token;
        const unsigned char first = static_cast<unsigned char>(FText[FPosition]);
        if (IsLetter(first)) {
            token.Kind = TTokenKind::Identifier;
            while (FPosition < FText.size() && IsIdentifierChar(FText[FPosition]))
                token.Value += FText[FPosition++];
        } else if (IsDigit(first) || first == '-' || first == '+') {
            // A sign or digit, then digits only: "-11" is one token, but "1.5" would come out as
            // "1", the symbol "." and "5".
            token.Kind = TTokenKind::Number;
            token.Value += FText[FPosition++];
            while (FPosition < FText.size() &&
                   IsDigit(static_cast<unsigned char>(FText[FPosition])))
                token.Value += FText[FPosition++];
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
    // The dot belongs to the identifier, so "Font.Height" arrives as one property name.
    static bool IsIdentifierChar(char c) {
        const unsigned char u = static_cast<unsigned char>(c);
        return IsLetter(u) || IsDigit(u) || c == '.';
    }

    void SkipBlanksAndComments() {
        while (FPosition < FText.size()) {
            const char c = FText[FPosition];
            // Tested before IsBlank, which accepts a line feed too and would leave the line
            // uncounted. A comment is skipped only up to its line feed, so the next pass counts
            // that one here as well.
            if (c == '\n') {
                ++FLine;
                ++FPosition;
            } else if (IsBlank(static_cast<unsigned char>(c))) {
                ++FPosition;
            } else if (FText.compare(FPosition, 2, "//") == 0) {
                while (FPosition < FText.size() && FText[FPosition] != '\n')
                    ++FPosition;
            } else {
                return;
            }
        }
    }

    // A string may not cross a line end, so FLine needs no update here. A doubled quote stands for
    // one: 'It''s' gives It's.
    Text ReadQuoted() {
        Text value;
        ++FPosition; // the opening quote
        for (;;) {
            if (FPosition >= FText.size() || FText[FPosition] == '\n')
                Raise(EReadError("Line " + std::to_string(FLine) + ": unterminated string"));
            const char c = FText[FPosition++];
            if (c != '\'') {
                value += c;
                continue;
            }
            if (FPosition < FText.size() && FText[FPosition] == '\'') {
                value += '\'';
                ++FPosition;
                continue;
            }
            return TextFromUtf8(value); // in the process's code page
        }
    }

    // Held by reference: the layout must outlive the lexer.
    const Text& FText;
    size_t FPosition = 0;
    int FLine = 1;
};

class TFormTextReader {
public:
    // Loads the first token, because the Is..., Expect... and Read... methods all look at FToken
    // as already fetched and leave the next one in it.
    TFormTextReader(TForm& form, const Text& layout) : FForm(form), FLexer(layout) {
        CheckUtf8(layout);
        Advance();
    }

    void Read() {
        ExpectKeyword("object");
        const Text name = ExpectIdentifier("a form name");
        ExpectSymbol(":");
        const Text className = ExpectIdentifier("a class name");
        if (className != FForm.ClassName())
            Fail("the layout is for " + className + ", not for " + FForm.ClassName());
        FForm.SetName(name);
        // The field classes are registered before the body is read, since ReadChild creates
        // components by class name.
        for (const TPublishedField& field : FForm.PublishedFields())
            field.RegisterClass();
        ReadBody(FForm);
        if (FToken.Kind != TTokenKind::End)
            Fail("text after the form's end");
    }

private:
    void Advance() { FToken = FLexer.Next(); }

    // A layout in another encoding would show other characters than its
    // author wrote; say where instead.
    static void CheckUtf8(const Text& layout) {
        int line = 1;
        // "<=" lets the loop see an empty last line. Without a further line feed, find gives npos,
        // which min turns into the size: for "ab", end is 2, start becomes 3 and the loop stops.
        // Cutting at line feeds splits no character, as that byte never occurs inside a longer
        // UTF-8 sequence.
        for (size_t start = 0; start <= layout.size(); ++line) {
            const size_t end = std::min(layout.find('\n', start), layout.size());
            if (!IsUtf8(layout.substr(start, end - start)))
                Raise(EReadError("Line " + std::to_string(line) + ": text that is not UTF-8"));
            start = end + 1;
        }
    }

    // Reports the line of the token now in FToken, so it has to be called before that token is
    // passed over.
    [[noreturn]] void Fail(const Text& what) {
        Raise(EReadError("Line " + std::to_string(FToken.Line) + ": " + what));
    }

    // Keywords are ordinary identifiers, matched with regard to case; a quoted 'end' is a String
    // token and does not match.
    bool IsKeyword(const char* keyword) const {
        return FToken.Kind == TTokenKind::Identifier && FToken.Value == keyword;
    }

    void ExpectKeyword(const char* keyword) {
        if (!IsKeyword(keyword))
            Fail(Text("'") + keyword + "' expected");
        Advance();
    }

    void ExpectSymbol(const char* symbol) {
        if (FToken.Kind != TTokenKind::Symbol || FToken.Value != symbol)
            Fail(Text("'") + symbol + "' expected");
        Advance();
    }

    Text ExpectIdentifier(const char* what) {
        if (FToken.Kind != TTokenKind::Identifier)
            Fail(Text(what) + " expected");
        // Copied first, because Advance overwrites FToken.
        Text value = FToken.Value;
        Advance();
        return value;
    }

    // The properties and the children of one object, up to its "end".
    void ReadBody(TComponent& component) {
        for (;;) {
            // Both keywords are tested before the general identifier case, which would otherwise
            // take them as property names.
            if (IsKeyword("end")) {
                Advance();
                return;
            }
            if (IsKeyword("object"))
                ReadChild();
            else if (FToken.Kind == TTokenKind::Identifier)
                ReadProperty(component);
            else if (FToken.Kind == TTokenKind::End)
                Fail("'end' expected");
            else
                Fail("a property, 'object' or 'end' expected");
        }
    }

    // Whatever the depth of nesting, the form itself becomes owner and parent, not the enclosing
    // component. As the form owns the child, an error raised further on needs no clean-up here.
    void ReadChild() {
        ExpectKeyword("object");
        const Text name = ExpectIdentifier("a component name");
        ExpectSymbol(":");
        const Text className = ExpectIdentifier("a class name");
        TComponent* child = CreateComponent(className, &FForm);
        child->SetName(name);
        if (auto* control = dynamic_cast<TControl*>(child))
            control->SetParent(&FForm);
        BindField(*child);
        ReadBody(*child);
    }

    // Every child needs a published field of exactly its name, and the field must accept its
    // class; otherwise the reading ends with an error.
    void BindField(TComponent& child) {
        for (const TPublishedField& field : FForm.PublishedFields())
            if (child.Name() == field.Name) {
                if (!field.Bind(FForm, &child))
                    Raise(EReadError("Field " + FForm.Name() + "." + child.Name() +
                                     " is not of class " + child.ClassName()));
                return;
            }
        Raise(EReadError("Field " + FForm.Name() + "." + child.Name() + " does not exist"));
    }

    Text ReadValue() {
        if (FToken.Kind == TTokenKind::Number || FToken.Kind == TTokenKind::String ||
            FToken.Kind == TTokenKind::Identifier) {
            Text value = FToken.Value;
            Advance();
            return value;
        }
        // A set is rebuilt without its blanks and comments: "[ a, b ]" is returned as "[a,b]", and
        // an empty one as "[]".
        if (FToken.Kind == TTokenKind::Symbol && FToken.Value == "[") {
            Text value = "[";
            Advance();
            while (!(FToken.Kind == TTokenKind::Symbol && FToken.Value == "]")) {
                if (FToken.Kind == TTokenKind::Identifier)
                    value += FToken.Value;
                else if (FToken.Kind == TTokenKind::Symbol && FToken.Value == ",")
                    value += ",";
                else
                    Fail("']' expected");
                Advance();
            }
            Advance();
            return value + "]";
        }
        Fail("a value expected");
    }

    void ReadProperty(TComponent& component) {
        const Text name = ExpectIdentifier("a property name");
        ExpectSymbol("=");
        // Noted before ReadValue moves on, because the returned text no longer tells an identifier
        // from a quoted string.
        const bool isIdentifier = FToken.Kind == TTokenKind::Identifier;
        const Text value = ReadValue();
        const Text where = component.Name() + "." + name;
        // Only a bare identifier names a method. With a quoted or numeric value, a name starting
        // with "On" goes to SetProperty like any other.
        if (name.size() > 2 && name.compare(0, 2, "On") == 0 && isIdentifier) {
            BindEvent(component, name, value, where);
            return;
        }
        if (!component.SetProperty(name, value))
            Raise(EReadError("Error reading " + where + ": Property " + name + " does not exist"));
    }

    void BindEvent(TComponent& component, const Text& event, const Text& methodName,
                   const Text& where) {
        TNotifyEvent handler;
        for (const TPublishedMethod& method : FForm.PublishedMethods())
            if (methodName == method.Name) {
                // The handler captures the form and the call, not this reader, which is gone once
                // ReadFormText returns. The form must therefore outlive the handler.
                TForm* form = &FForm;
                auto call = method.Call;
                handler = [form, call](TComponent* sender) { call(*form, sender); };
            }
        if (!handler)
            Raise(EReadError("Error reading " + where + ": Method " + methodName +
                             " does not exist in " + FForm.ClassName()));
        bool bound = false;
        // Events exist on the form and on controls; for another kind of component `bound` stays
        // false and the event is reported as missing.
        if (&component == &FForm)
            bound = FForm.SetEvent(event, handler);
        else if (auto* control = dynamic_cast<TControl*>(&component))
            bound = control->SetEvent(event, handler);
        if (!bound)
            Raise(EReadError("Error reading " + where + ": Property " + event + " does not exist"));
    }

    TForm& FForm;
    TLexer FLexer;
    TToken FToken;
};
} // namespace

void ReadFormText(TForm& form, const Text& layout) {
    TFormTextReader(form, layout).Read();
}
