#include <hostprobe/TextConversions.h>

#include <hostprobe/Exceptions.h>
#include <hostprobe/system/WideText.h>

#include <windows.h>

#include <stdexcept>
#include <string>

namespace hostprobe {

int IntFromText(const Text& text) {
    size_t used = 0;
    int value = 0;
    try {
        value = std::stoi(text, &used, 10);
    } catch (const std::logic_error&) {
        used = 0;
    }
    if (used == 0 || used != text.size())
        Raise(EConvertError(FormatMessage1("'%s' is not a valid integer value", text)));
    return value;
}

Text TextFromInt(int value) {
    // By hand, as the messages are: std::to_string brings a table of its own
    // into every program that uses it.
    char digits[12];
    char* first = digits + sizeof digits;
    long long rest = value;
    const bool negative = rest < 0;
    if (negative)
        rest = -rest;
    do {
        *--first = static_cast<char>('0' + rest % 10);
        rest /= 10;
    } while (rest > 0);
    if (negative)
        *--first = '-';
    return Text(first, digits + sizeof digits);
}

// --- Text by character ------------------------------------------------------

namespace {
UINT ResolvedCodePage(unsigned codePage) {
    return codePage == CP_ACP ? GetACP() : codePage;
}

unsigned char ByteAt(const Text& text, size_t position) {
    return static_cast<unsigned char>(text[position]);
}

// The length of the well-formed UTF-8 sequence at `position` (no overlong
// forms, no surrogates, nothing above U+10FFFF), or 0 when there is none.
size_t Utf8SequenceLength(const Text& text, size_t position) {
    const unsigned char lead = ByteAt(text, position);
    if (lead < 0x80)
        return 1;
    size_t length = 0;
    unsigned char secondLow = 0x80;
    unsigned char secondHigh = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            secondLow = 0xA0;
        else if (lead == 0xED)
            secondHigh = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            secondLow = 0x90;
        else if (lead == 0xF4)
            secondHigh = 0x8F;
    } else {
        return 0;
    }
    if (text.size() - position < length)
        return 0;
    const unsigned char second = ByteAt(text, position + 1);
    if (second < secondLow || second > secondHigh)
        return 0;
    for (size_t i = 2; i < length; ++i)
        if ((ByteAt(text, position + i) & 0xC0) != 0x80)
            return 0;
    return length;
}

size_t CharacterLengthIn(const Text& text, size_t position, UINT codePage) {
    if (position >= text.size())
        return 0;
    const unsigned char lead = ByteAt(text, position);
    if (lead < 0x80) // a character of its own in every ANSI code page
        return 1;
    if (codePage == CP_UTF8) {
        const size_t length = Utf8SequenceLength(text, position);
        return length == 0 ? 1 : length;
    }
    if (IsDBCSLeadByteEx(codePage, lead) && position + 1 < text.size() &&
        text[position + 1] != '\0')
        return 2;
    return 1;
}

// One character in lower case, or unchanged when it does not convert both ways.
Text LowerCaseCharacter(const Text& character, UINT codePage) {
    const WideUnits wide =
        WideFromBytes(character.data(), character.size(), codePage, MB_ERR_INVALID_CHARS);
    if (wide.empty())
        return character;
    wchar_t lower[8];
    const int lowerLength = LCMapStringW(LOCALE_USER_DEFAULT, LCMAP_LOWERCASE, wide.data(),
                                         static_cast<int>(wide.size()), lower, 8);
    if (lowerLength <= 0)
        return character;
    char bytes[16];
    BOOL replaced = FALSE;
    // UTF-8 takes no replacement character and no flag to report one.
    const int length = WideCharToMultiByte(codePage, 0, lower, lowerLength, bytes, sizeof bytes,
                                           nullptr, codePage == CP_UTF8 ? nullptr : &replaced);
    if (length <= 0 || replaced)
        return character;
    return Text(bytes, static_cast<size_t>(length));
}

// `text` in code page `from` as bytes in code page `to`, through UTF-16.
Text Recoded(const Text& text, UINT from, UINT to) {
    const WideUnits wide = WideFromBytes(text.data(), text.size(), from);
    return BytesFromWide(wide.data(), wide.size(), to);
}
} // namespace

size_t CharacterLength(const Text& text, size_t position, unsigned codePage) {
    return CharacterLengthIn(text, position, ResolvedCodePage(codePage));
}

size_t LastCharacterStart(const Text& text, unsigned codePage) {
    // A double-byte code page cannot be read backwards: a trail byte may look
    // like a lead byte or like ASCII. So walk from the start.
    const UINT resolved = ResolvedCodePage(codePage);
    size_t last = 0;
    for (size_t position = 0; position < text.size();
         position += CharacterLengthIn(text, position, resolved))
        last = position;
    return last;
}

char32_t CharacterCode(const Text& text, size_t position, unsigned codePage) {
    const UINT resolved = ResolvedCodePage(codePage);
    const size_t length = CharacterLengthIn(text, position, resolved);
    const WideUnits wide = WideFromBytes(text.data() + position, length, resolved);
    if (wide.size() == 1)
        return wide[0];
    if (wide.size() == 2 && IS_HIGH_SURROGATE(wide[0]) && IS_LOW_SURROGATE(wide[1]))
        return 0x10000 + ((static_cast<char32_t>(wide[0]) - 0xD800) << 10) +
               (static_cast<char32_t>(wide[1]) - 0xDC00);
    return 0xFFFD;
}

bool IsUtf8(const Text& text) {
    for (size_t position = 0; position < text.size();) {
        const size_t length = Utf8SequenceLength(text, position);
        if (length == 0)
            return false;
        position += length;
    }
    return true;
}

Text TextFromUtf8(const Text& utf8) {
    if (GetACP() == CP_UTF8)
        return utf8;
    return Recoded(utf8, CP_UTF8, GetACP());
}

Text LowerCaseText(const Text& text, unsigned codePage) {
    const UINT resolved = ResolvedCodePage(codePage);
    Text lowered;
    lowered.reserve(text.size());
    for (size_t position = 0; position < text.size();) {
        const size_t length = CharacterLengthIn(text, position, resolved);
        lowered += LowerCaseCharacter(text.substr(position, length), resolved);
        position += length;
    }
    return lowered;
}

bool SameTextIgnoringCase(const Text& a, const Text& b, unsigned codePage) {
    const UINT resolved = ResolvedCodePage(codePage);
    WideUnits wideA = WideFromBytes(a.data(), a.size(), resolved);
    WideUnits wideB = WideFromBytes(b.data(), b.size(), resolved);
    wideA.push_back(L'\0');
    wideB.push_back(L'\0');
    return lstrcmpiW(wideA.data(), wideB.data()) == 0;
}

Text FileNameWithoutDirectory(const Text& path, unsigned codePage) {
    // In a double-byte code page the second byte of a character may be the
    // byte of "\" (0x5C), so separators are looked for character by character.
    const UINT resolved = ResolvedCodePage(codePage);
    size_t nameStart = 0;
    for (size_t position = 0; position < path.size();) {
        const size_t length = CharacterLengthIn(path, position, resolved);
        if (length == 1 && (path[position] == '\\' || path[position] == '/'))
            nameStart = position + 1;
        position += length;
    }
    return path.substr(nameStart);
}

std::string Utf8FromText(const Text& text) {
    return Recoded(text, GetACP(), CP_UTF8);
}

} // namespace hostprobe
