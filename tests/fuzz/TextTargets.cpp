// The text conversions, character by character, in UTF-8, the double-byte
// code page 932 and the single-byte 1252; and the texts the library builds
// from outside bytes in the process's own code page.
#include "ApplicationTitle.h"
#include "ErrorTexts.h"
#include "FormText.h"
#include "Targets.h"
#include "TextSource.h"

#include <hostprobe/Exceptions.h>
#include <hostprobe/TextConversions.h>

#include <windows.h>

#include <algorithm>

using namespace hostprobe;

namespace {

// Asks the system twice, first for the length and then for the text. With an explicit size, NULs
// inside the text are converted like other characters and no terminating NUL is counted. `*valid`
// turns false when the system refuses the text, which with MB_ERR_INVALID_CHARS it does for bytes
// that form no character.
std::wstring SystemWide(const std::string& text, UINT codePage, DWORD flags, bool* valid) {
    *valid = true;
    // The system call reports an error for a size of zero, though an empty text is valid.
    if (text.empty())
        return std::wstring();
    const int length = MultiByteToWideChar(codePage, flags, text.data(),
                                           static_cast<int>(text.size()), nullptr, 0);
    if (length <= 0) {
        *valid = false;
        return std::wstring();
    }
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(codePage, flags, text.data(), static_cast<int>(text.size()), wide.data(),
                        length);
    return wide;
}

// Whether the system reads `text` in `codePage` with no byte that is no character.
bool SystemReadsWhole(const std::string& text, UINT codePage) {
    bool valid = false;
    SystemWide(text, codePage, MB_ERR_INVALID_CHARS, &valid);
    return valid;
}

std::wstring LowerCaseWide(const std::wstring& wide) {
    if (wide.empty())
        return wide;
    std::wstring lower(wide.size() * 2 + 8, L'\0');
    const int length =
        LCMapStringW(LOCALE_USER_DEFAULT, LCMAP_LOWERCASE, wide.data(),
                     static_cast<int>(wide.size()), lower.data(), static_cast<int>(lower.size()));
    lower.resize(length > 0 ? static_cast<size_t>(length) : 0);
    return lower;
}

// The text in a code page when every character converts there and back; else
// nothing.
bool ExactlyIn(const std::wstring& wide, UINT codePage, std::string* text) {
    if (wide.empty()) {
        text->clear();
        return true;
    }
    const int length = WideCharToMultiByte(codePage, 0, wide.data(), static_cast<int>(wide.size()),
                                           nullptr, 0, nullptr, nullptr);
    if (length <= 0)
        return false;
    text->assign(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(codePage, 0, wide.data(), static_cast<int>(wide.size()), text->data(),
                        length, nullptr, nullptr);
    bool valid = false;
    // With flags 0 a character the code page lacks becomes a default or a similar one without an
    // error, so only the way back shows the loss. `valid` is read after the call that sets it,
    // since && evaluates its left side first. On false, `*text` may hold the lossy bytes.
    return SystemWide(*text, codePage, MB_ERR_INVALID_CHARS, &valid) == wide && valid;
}

std::string Describe(const char* what, size_t position) {
    return std::string(what) + " (at byte " + std::to_string(position) + ")";
}

// Every function taken character by character, on one text in one code page.
void CheckTextIn(TFuzzCase& fuzzCase, const std::string& input, UINT codePage) {
    // The functions under test read the copy on the guarded heap, while expected values are worked
    // out from `input`; both hold the same bytes.
    const auto text = Placed(input);
    const size_t size = text->size();

    // The characters cover the text exactly.
    std::vector<size_t> starts;
    size_t position = 0;
    while (position < size) {
        const size_t length = CharacterLength(*text, position, codePage);
        // A length of zero would keep this loop from ending, and one past the end would spoil the
        // slices cut below, so the whole check stops here. Four bytes is the longest UTF-8
        // character.
        if (length == 0 || length > 4 || position + length > size) {
            fuzzCase.Fail(Describe("a character of no bytes, or reaching past the text", position));
            return;
        }
        starts.push_back(position);
        position += length;
    }
    fuzzCase.Check(CharacterLength(*text, size, codePage) == 0 &&
                       CharacterLength(*text, size + 7, codePage) == 0,
                   "a character at or past the end of the text");
    fuzzCase.Check(LastCharacterStart(*text, codePage) == (starts.empty() ? 0 : starts.back()),
                   "the last character starts elsewhere than the steps say");
    fuzzCase.Check(CharacterCode(*text, size, codePage) == 0xFFFD,
                   "a character code at the end of the text");

    // None splits a character, and each reads as it does alone.
    const std::u32string codes = codePage == CP_UTF8 ? CodePointsOfUtf8(input) : std::u32string();
    std::wstring joined;
    for (size_t i = 0; i < starts.size(); ++i) {
        const size_t start = starts[i];
        const size_t length = (i + 1 < starts.size() ? starts[i + 1] : size) - start;
        const std::string piece = input.substr(start, length);
        const char32_t code = CharacterCode(*text, start, codePage);
        if (codePage == CP_UTF8) {
            if (i >= codes.size() || codes[i] != code)
                fuzzCase.Fail(Describe("a UTF-8 character read as another code", start));
        } else if (codePage == 1252) {
            if (length != 1)
                fuzzCase.Fail(Describe("a code page 1252 character of two bytes", start));
        } else if (input[start] != '\0') {
            // A NUL is left out above because CharNextExA takes it for the end of the string and
            // does not move. Elsewhere its step must equal ours: 2 for 0x82 0xA0, 1 for 'A'.
            const char* next = CharNextExA(static_cast<WORD>(codePage), text->c_str() + start, 0);
            if (static_cast<size_t>(next - (text->c_str() + start)) != length)
                fuzzCase.Fail(Describe("a character of another length than CharNextExA's", start));
        }
        if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            fuzzCase.Fail(Describe("a character code that is no code point", start));
        const auto alone = Placed(piece);
        if (CharacterCode(*alone, 0, codePage) != code)
            fuzzCase.Fail(Describe("a character read otherwise in its text than alone", start));
        joined += WideFromText(piece, codePage);
    }
    if (codePage == CP_UTF8)
        fuzzCase.Check(codes.size() == starts.size(), "more UTF-8 characters than steps");

    // Conversions, and what is whole comes back whole.
    const bool whole = SystemReadsWhole(input, codePage);
    const std::wstring wide = WideFromText(*text, codePage);
    // Only for whole text: a broken sequence may give another number of replacement characters as
    // one text than piece by piece.
    if (whole)
        fuzzCase.Check(joined == wide, "the characters one by one convert otherwise than the text");
    if (codePage == CP_UTF8) {
        fuzzCase.Check(IsUtf8(*text) == IsWellFormedUtf8(input),
                       "IsUtf8 disagrees with the system's converter");
        if (whole)
            fuzzCase.Check(TextFromWide(wide, codePage) == input,
                           "well-formed UTF-8 does not come back the same through UTF-16");
        // Utf8FromText is given no code page, so this test counts only where the process's own is
        // UTF-8. Broken input is covered too: the result must be well-formed even then.
        fuzzCase.Check(IsWellFormedUtf8(Utf8FromText(*text)) || GetACP() != CP_UTF8,
                       "Utf8FromText gives text that is not UTF-8");
    } else if (codePage == 1252) {
        // Asked of every text, whole or not: each byte value must have a UTF-16 unit of its own to
        // come back from.
        fuzzCase.Check(TextFromWide(wide, codePage) == input,
                       "code page 1252 text does not come back the same through UTF-16");
    } else if (whole) {
        // Compares characters, not bytes, because code page 932 has several codes for some
        // characters: 0x81CA and 0xFA54 both read as U+FFE2, and only one of them can come back.
        fuzzCase.Check(WideFromText(TextFromWide(wide, codePage), codePage) == wide,
                       "code page 932 text does not come back as the same characters");
    }

    // Lower case, character by character, as the system lowers the whole text
    // when every lowered character fits the code page.
    const std::string lowered = LowerCaseText(*text, codePage);
    std::string expected;
    if (whole && ExactlyIn(LowerCaseWide(wide), codePage, &expected))
        fuzzCase.Check(lowered == expected, "lower case otherwise than the system's");
    if (codePage == CP_UTF8 && whole)
        fuzzCase.Check(IsWellFormedUtf8(lowered), "lower case of UTF-8 that is not UTF-8");
    fuzzCase.Check(SameTextIgnoringCase(*text, *text, codePage), "a text unlike itself");

    // The file name: a suffix after a separator that is a character of its own.
    const std::string name = FileNameWithoutDirectory(*text, codePage);
    // A name longer than the text would make this wrap to a huge number. No start reaches that,
    // and the size test comes first in the final check, so compare is not called with it.
    const size_t nameStart = size - name.size();
    bool separatorBefore = nameStart == 0;
    for (size_t i = 0; i < starts.size(); ++i) {
        const size_t end = i + 1 < starts.size() ? starts[i + 1] : size;
        // The length test keeps a trail byte from counting: in code page 932, 0x83 0x5C is one
        // character though its second byte is '\'. A colon is no separator, so the name of "C:x"
        // must be all of it.
        const bool separator =
            end - starts[i] == 1 && (input[starts[i]] == '\\' || input[starts[i]] == '/');
        if (end == nameStart && separator)
            separatorBefore = true;
        if (starts[i] >= nameStart && separator)
            fuzzCase.Fail(Describe("a file name holding a separator", starts[i]));
    }
    fuzzCase.Check(name.size() <= size && input.compare(nameStart, name.size(), name) == 0 &&
                       separatorBefore,
                   "a file name that does not follow the last separator");
}

void FuzzTextIn(TRandom& random, TFuzzCase& fuzzCase, UINT codePage) {
    const std::string text = MixedText(random, 2000);
    fuzzCase.AddNumber("code page", codePage);
    fuzzCase.AddText("text", text);
    const std::wstring wide = random.OneIn(4) ? AnyWide(random, 300) : std::wstring();
    fuzzCase.AddWide("UTF-16", wide);
    // Half the time the other text is the first one lowered, so that the comparison also meets
    // texts alike but for case; two unrelated texts would rarely reach that.
    const std::string other =
        random.OneIn(2) ? LowerCaseText(text, codePage) : MixedText(random, 40);
    fuzzCase.AddText("other text", other);
    NotRaising(fuzzCase, "text by character", [&] {
        CheckTextIn(fuzzCase, text, codePage);
        const auto placedWide = Placed(wide);
        const std::string narrow = TextFromWide(*placedWide, codePage);
        // Holds for lone surrogates too, which have no UTF-8 form and so must be replaced.
        if (codePage == CP_UTF8)
            fuzzCase.Check(IsWellFormedUtf8(narrow), "UTF-16 to UTF-8 that is not UTF-8");
        const auto a = Placed(text);
        const auto b = Placed(other);
        fuzzCase.Check(SameTextIgnoringCase(*a, *b, codePage) ==
                           SameTextIgnoringCase(*b, *a, codePage),
                       "comparing ignoring case depends on the order");
    });
}

// Reads a whole decimal integer as strtol would after its blanks, or nothing.
bool ExpectedInteger(const std::string& text, int* value) {
    size_t at = 0;
    // Tab to CR are the codes 9 to 13, which with the space are strtol's blanks in the C locale.
    // Blanks are skipped at the front only: "12 " is refused by the digit loop.
    while (at < text.size() && (text[at] == ' ' || (text[at] >= '\t' && text[at] <= '\r')))
        ++at;
    const bool negative = at < text.size() && text[at] == '-';
    if (at < text.size() && (text[at] == '-' || text[at] == '+'))
        ++at;
    if (at == text.size())
        return false;
    long long magnitude = 0;
    for (; at < text.size(); ++at) {
        if (text[at] < '0' || text[at] > '9')
            return false;
        magnitude = magnitude * 10 + (text[at] - '0');
        // Tested at each digit so that a long run cannot overflow `magnitude`: twenty nines stop
        // at the tenth. The limit is one above the largest int because "-2147483648" is valid; the
        // same digits without the minus are refused below.
        if (magnitude > 2147483648ll)
            return false;
    }
    const long long signedValue = negative ? -magnitude : magnitude;
    if (signedValue > 2147483647ll)
        return false;
    *value = static_cast<int>(signedValue);
    return true;
}

// The table gathers the limits of int, one past them, and near misses such as "1e3". The extra
// byte may land anywhere, the end included, and may be a NUL.
std::string NumberText(TRandom& random) {
    static const char* const kNumbers[] = {
        "0", "-1",  " 42",  "+7",  "2147483647", "-2147483648",         "2147483648",
        "-", "1e3", "0x1F", "12 ", "\t-3",       "99999999999999999999"};
    if (random.OneIn(3))
        return MixedText(random, 24);
    std::string text = kNumbers[random.Below(sizeof kNumbers / sizeof kNumbers[0])];
    if (random.OneIn(4))
        text.insert(random.Below(text.size() + 1), 1, SpecialByte(random));
    return text;
}

// Takes the digits from the highest of 32 bits down and so keeps leading zeros: 0x1A2B gives
// "00001A2B". Higher bits are dropped.
std::string Hex8(std::uintptr_t value) {
    std::string hex;
    for (int shift = 28; shift >= 0; shift -= 4)
        hex += "0123456789ABCDEF"[(value >> shift) & 0xF];
    return hex;
}

} // namespace

bool IsWellFormedUtf8(const std::string& text) {
    return SystemReadsWhole(text, CP_UTF8);
}

// The lead byte sets the length and the lowest code that length may carry; each continuation byte
// then adds six bits. A lead of 0x80 to 0xBF, or from 0xF8 up, leaves the length 0 and so is
// invalid.
std::u32string CodePointsOfUtf8(const std::string& text) {
    std::u32string codes;
    size_t at = 0;
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    while (at < text.size()) {
        const unsigned char lead = byte(at);
        size_t length = 0;
        char32_t code = 0, lowest = 0;
        if (lead < 0x80) {
            length = 1, code = lead;
        } else if (lead >= 0xC0 && lead < 0xE0) {
            length = 2, code = lead & 0x1F, lowest = 0x80;
        } else if (lead >= 0xE0 && lead < 0xF0) {
            length = 3, code = lead & 0x0F, lowest = 0x800;
        } else if (lead >= 0xF0 && lead < 0xF8) {
            length = 4, code = lead & 0x07, lowest = 0x10000;
        }
        // The bound is tested before the loop reads on, so a character cut short by the end of the
        // text is invalid without a read past it.
        bool valid = length > 0 && at + length <= text.size();
        for (size_t i = 1; valid && i < length; ++i) {
            valid = (byte(at + i) & 0xC0) == 0x80;
            code = code << 6 | (byte(at + i) & 0x3F);
        }
        // `lowest` refuses overlong forms: C0 AF works out to 0x2F, below 0x80.
        valid = valid && code >= lowest && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
        codes += valid ? code : char32_t(0xFFFD);
        // After a failure only the lead byte is skipped and what follows is read afresh: E3 81 41
        // gives U+FFFD, U+FFFD and 'A'. CheckTextIn expects the library to step over broken bytes
        // in the same way.
        at += valid ? length : 1;
    }
    return codes;
}

bool IsControlCode(char32_t code) {
    return code < 0x20 || (code >= 0x7F && code <= 0x9F) || code == 0x2028 || code == 0x2029;
}

void FuzzTextUtf8(TRandom& random, TFuzzCase& fuzzCase) {
    FuzzTextIn(random, fuzzCase, CP_UTF8);
}

void FuzzTextDoubleByte(TRandom& random, TFuzzCase& fuzzCase) {
    FuzzTextIn(random, fuzzCase, 932);
}

void FuzzTextSingleByte(TRandom& random, TFuzzCase& fuzzCase) {
    FuzzTextIn(random, fuzzCase, 1252);
}

void FuzzProcessTexts(TRandom& random, TFuzzCase& fuzzCase) {
    const std::string message = MixedText(random, 600);
    const std::string className = random.OneIn(2) ? "EReadError" : MixedText(random, 40);
    const std::string path = random.OneIn(2) ? "C:\\Program Files\\" + MixedText(random, 60) +
                                                   (random.OneIn(2) ? ".exe" : "")
                                             : MixedText(random, 300);
    const std::uintptr_t offset = static_cast<std::uintptr_t>(random.Next());
    const std::string number = NumberText(random);
    fuzzCase.AddText("message", message);
    fuzzCase.AddText("class name", className);
    fuzzCase.AddText("path", path);
    fuzzCase.AddNumber("offset", static_cast<std::int64_t>(offset));
    fuzzCase.AddText("number", number);
    const auto placedMessage = Placed(message);
    const auto placedClass = Placed(className);
    const auto placedPath = Placed(path);
    const auto placedNumber = Placed(number);
    const UINT codePage = GetACP();

    NotRaising(fuzzCase, "the error texts", [&] {
        const std::string shown = ApplicationErrorText(*placedMessage);
        // True when the last character is a single byte up to '.': "Done!" stays as it is, while
        // "Done" and "a/" get a full stop. Without the cast, bytes from 0x80 up would be negative
        // where char is signed and pass for low ones.
        const bool endsInLowAscii = !message.empty() &&
                                    LastCharacterStart(message) == message.size() - 1 &&
                                    static_cast<unsigned char>(message.back()) <= '.';
        fuzzCase.Check(shown == (message.empty() || endsInLowAscii ? message : message + "."),
                       "the error box's text is not the message with a full stop after the "
                       "last character above '.'");
        const std::string last =
            LastResortErrorText(*placedClass, *placedPath, offset, *placedMessage);
        const std::string head = "Exception " + className + " in module " + path + " at " +
                                 Hex8(offset) + ".\n" + message;
        // Stricter than the rule above: only a '.' of its own spares the added one, so "Done!"
        // ends in "!." here. An empty message leaves the text ending in its line break.
        const bool endsInStop = !message.empty() &&
                                LastCharacterStart(message) == message.size() - 1 &&
                                message.back() == '.';
        fuzzCase.Check(last == (message.empty() || endsInStop ? head : head + "."),
                       "the last-resort text is not as its parts say");
    });

    NotRaising(fuzzCase, "the title", [&] {
        const std::string title = TitleFromFileName(*placedPath);
        const std::string name = FileNameWithoutDirectory(path);
        // Cuts at the first '.', not the last: "SETUP.v2.exe" gives "SETUP", and the title must be
        // "Setup". Without a '.' find returns npos and the minimum keeps the whole name.
        const std::string cut = name.substr(0, std::min(name.size(), name.find('.')));
        const size_t first = CharacterLength(cut, 0);
        fuzzCase.Check(title.find('.') == std::string::npos, "a title holding a '.'");
        fuzzCase.Check(title.compare(0, first, cut, 0, first) == 0 &&
                           title.substr(first) == LowerCaseText(cut.substr(first)),
                       "a title other than the name's first character and the rest in lower "
                       "case");
        if (codePage == CP_UTF8 && IsWellFormedUtf8(path))
            fuzzCase.Check(IsWellFormedUtf8(title), "a title that is not UTF-8");
    });

    NotRaising(fuzzCase, "the text as drawn", [&] {
        const std::string drawn = TextAsDrawn(*placedMessage);
        // "&" shows the character after it (underlined), "&&" one "&".
        std::string expected;
        // The flag makes the character after an '&' plain text, even another '&': "a&b&&c" gives
        // "ab&c". An '&' at the very end shows nothing.
        bool afterAmpersand = false;
        for (const char c : message) {
            if (!afterAmpersand && c == '&') {
                afterAmpersand = true;
            } else {
                expected += c;
                afterAmpersand = false;
            }
        }
        fuzzCase.Check(drawn == expected,
                       "a text drawn otherwise than '&&' as '&' and no other '&'");
    });

    NotRaising(fuzzCase, "the conversions to and from UTF-8", [&] {
        const std::string utf8 = Utf8FromText(*placedMessage);
        fuzzCase.Check(IsWellFormedUtf8(utf8), "Utf8FromText gives text that is not UTF-8");
        const std::string ansi = TextFromUtf8(*placedMessage);
        // With UTF-8 as the process's code page the bytes must come back untouched, broken ones
        // included; with another they must match the two conversions done one after the other.
        fuzzCase.Check(
            ansi == (codePage == CP_UTF8 ? message : TextFromWide(WideFromText(message, CP_UTF8))),
            "TextFromUtf8 otherwise than through UTF-16");
    });

    int expected = 0;
    const bool valid = ExpectedInteger(number, &expected);
    int value = 0;
    const TRaised raised = Raising(fuzzCase, [&] { value = IntFromText(*placedNumber); });
    if (valid) {
        fuzzCase.Check(!raised.Any && value == expected, "a whole number read otherwise");
    } else {
        // The message is expected to show the text only up to its first NUL: a '1', a NUL and a
        // '2' are reported as '1'.
        const std::string shown = number.substr(0, std::min(number.size(), number.find('\0')));
        fuzzCase.Check(raised.ClassName == "EConvertError" &&
                           raised.Message == "'" + shown + "' is not a valid integer value",
                       "something not a whole number read without EConvertError");
    }
}
