/*
 * Makes random text for the fuzz targets by adding pieces, such as characters, words, single bytes
 * or spoilt sequences, until a drawn length is reached. A code point picker feeds a plain encoder
 * for UTF-8 and a surrogate splitter for UTF-16, while the code page 932 pieces are put together
 * from byte ranges. MixedText settles on one flavour and may split a character at the end;
 * Utf8Text stops before a character that would not fit, so its text stays whole. No state is kept
 * between calls: the random source passed in decides everything.
 */
#include "TextSource.h"

namespace {

// The branches take the shortest form for the code: U+2028 falls in the third and gives E2 80 A8.
// Nothing is refused here, so a caller that needs well-formed output must not pass a surrogate or
// a code above 0x10FFFF. Code 0 gives one NUL byte, not an empty string.
std::string EncodeUtf8(char32_t code) {
    std::string bytes;
    if (code < 0x80) {
        bytes += static_cast<char>(code);
    } else if (code < 0x800) {
        bytes += static_cast<char>(0xC0 | (code >> 6));
        bytes += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        bytes += static_cast<char>(0xE0 | (code >> 12));
        bytes += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        bytes += static_cast<char>(0xF0 | (code >> 18));
        bytes += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        bytes += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (code & 0x3F));
    }
    return bytes;
}

// Holds no surrogate, only their neighbours 0xD7FF and 0xE000, because Utf8Character and Utf8Text
// promise well-formed text from these codes. 0xFFFF and 0x10000 stand on either side of the step
// from three bytes to four.
const char32_t kNotableCodes[] = {
    0x00,   0x07,   0x09,   0x0A,   0x0D,    0x1B,    0x1F,    0x7F,     0x80,   0x85,
    0x9B,   0x9F,   0xA0,   0xDF,   0xFF,    0x130,   0x23A,   0x2028,   0x2029, 0x202E,
    0xFEFF, 0xFFFD, 0xFFFE, 0xFFFF, 0x10000, 0x20BB7, 0x1F600, 0x10FFFF, 0x5C,   0x2215,
    0xFF3C, 0x2E,   0xFF0E, 0x26,   0x27,    0x2019,  0x3000,  0xD7FF,   0xE000, 0x1E9E,
};

char32_t AnyCodePoint(TRandom& random) {
    switch (random.Below(8)) {
    case 0:
        return static_cast<char32_t>(random.Below(0x80));
    case 1:
        return static_cast<char32_t>(random.Between(0x80, 0x7FF));
    case 2:
        return static_cast<char32_t>(random.Between(0x3040, 0x9FFF)); // kana and CJK
    case 3:
        return static_cast<char32_t>(random.Between(0x10000, 0x10FFFF));
    case 4: {
        const auto code = static_cast<char32_t>(random.Between(0x800, 0xFFFF));
        // Moves a surrogate up past its block: 0xD800 becomes 0xE000 and 0xDFFF becomes 0xE7FF.
        return code >= 0xD800 && code <= 0xDFFF ? code + 0x800 : code;
    }
    default:
        return kNotableCodes[random.Below(sizeof kNotableCodes / sizeof kNotableCodes[0])];
    }
}

// All are below 0x80, which Utf8Text and the last case of BrokenUtf8 rely on: each byte is a whole
// UTF-8 character and none continues a sequence. The entries are single bytes, so sizeof is also
// their number.
const unsigned char kSpecialBytes[] = {
    '\'', '"', '[', ']',  ',',  ':',  '=',  '/',  '\\', '.',  '&',  '<',  '>', '%', '-', '+',
    '0',  '9', ' ', '\t', '\r', '\n', '\v', '\f', 0x00, 0x1B, 0x07, 0x7F, '_', 'a', 'Z', '?',
};

std::string AsciiWord(TRandom& random) {
    static const char* const kWords[] = {
        "object", "end",          "Caption",      "Left",       "Form1",      "TLabel",
        "--get",  "--json",       "ComputerName", "C:",         "Windows",    "a.b",
        "x",      "\xEF\xBB\xBF", "-2147483648",  "2147483647", "4294967296", "+",
        "-",      "0x10",         "  ",           "//",         "''",
    };
    return kWords[random.Below(sizeof kWords / sizeof kWords[0])];
}

// Mixed must stay last: Fragment draws by number from the seven values before it, and MixedText
// from all eight. A new flavour changes both bounds.
enum class TFlavour { Ascii, Utf8, BrokenUtf8, DoubleByte, SingleByte, AnyByte, Japanese, Mixed };

std::string Fragment(TRandom& random, TFlavour flavour) {
    // Drawn again for every piece, as `flavour` is a copy, so a Mixed text changes its kind from
    // one piece to the next.
    if (flavour == TFlavour::Mixed)
        flavour = static_cast<TFlavour>(random.Below(7));
    switch (flavour) {
    case TFlavour::Ascii:
        if (random.OneIn(3))
            return AsciiWord(random);
        return std::string(1, random.OneIn(3) ? SpecialByte(random)
                                              : static_cast<char>(random.Between(0x20, 0x7E)));
    case TFlavour::Utf8:
        return random.OneIn(4) ? std::string(1, static_cast<char>(random.Between(0x20, 0x7E)))
                               : Utf8Character(random);
    case TFlavour::BrokenUtf8:
        return random.OneIn(3) ? BrokenUtf8(random) : Utf8Character(random);
    case TFlavour::DoubleByte:
        return random.OneIn(3) ? std::string(1, static_cast<char>(random.Between(0x20, 0x7E)))
                               : DoubleByteCharacter(random);
    case TFlavour::Japanese:
        return random.OneIn(4) ? std::string(1, static_cast<char>(random.Between(0x20, 0x7E)))
                               : JapaneseCharacter(random);
    case TFlavour::SingleByte:
        return std::string(1, static_cast<char>(random.OneIn(2) ? random.Between(0x80, 0xFF)
                                                                : random.Between(0x20, 0x7E)));
    default:
        return std::string(1, static_cast<char>(random.Below(256)));
    }
}

std::string TextOfFlavour(TRandom& random, size_t longest, TFlavour flavour) {
    const size_t length = random.Length(longest);
    std::string text;
    // Ends because no piece is empty. The last piece may overshoot: with 9 bytes of 10 written, a
    // four-byte character makes 13, which is cut to 10 in half the cases and otherwise left whole
    // if `longest` allows.
    while (text.size() < length) {
        std::string piece = Fragment(random, flavour);
        if (random.OneIn(40)) { // a run of the same piece
            const size_t times = random.Between(2, 64);
            std::string run;
            for (size_t i = 0; i < times; ++i)
                run += piece;
            piece = run;
        }
        text += piece;
    }
    // Cut to the length asked for now and then, whatever that splits.
    if (text.size() > length && random.OneIn(2))
        text.resize(length);
    return text.size() > longest ? text.substr(0, longest) : text;
}

} // namespace

std::string Utf8Character(TRandom& random) {
    return EncodeUtf8(AnyCodePoint(random));
}

std::string BrokenUtf8(TRandom& random) {
    switch (random.Below(7)) {
    case 0: { // a character cut short
        const std::string whole =
            EncodeUtf8(static_cast<char32_t>(random.Between(0x800, 0x10FFFF)));
        // The range above starts at 0x800 so that the whole has three or four bytes; at least one
        // is kept and at least one dropped.
        return whole.substr(0, random.Between(1, whole.size() - 1));
    }
    case 1: // an overlong form
        return random.OneIn(2) ? std::string("\xC0\xAF") : std::string("\xE0\x80\xAF");
    case 2: { // a surrogate written as UTF-8
        const auto code = static_cast<char32_t>(random.Between(0xD800, 0xDFFF));
        return std::string{static_cast<char>(0xED), static_cast<char>(0x80 | ((code >> 6) & 0x3F)),
                           static_cast<char>(0x80 | (code & 0x3F))};
    }
    case 3: // above U+10FFFF
        // The first is 0x110000, one past the last code point; the second is 0x1FFFFF, the most
        // that four bytes can hold.
        return random.OneIn(2) ? std::string("\xF4\x90\x80\x80") : std::string("\xF7\xBF\xBF\xBF");
    case 4: // a continuation byte alone
        return std::string(1, static_cast<char>(random.Between(0x80, 0xBF)));
    case 5: // a byte that never stands in UTF-8
        return std::string(1, static_cast<char>(random.OneIn(2) ? random.Between(0xF5, 0xFF)
                                                                : random.Between(0xC0, 0xC1)));
    default: // a lead byte followed by something that continues nothing
        return std::string{static_cast<char>(random.Between(0xC2, 0xF4)), SpecialByte(random)};
    }
}

std::string DoubleByteCharacter(TRandom& random) {
    // The two lead byte ranges of code page 932; 0xA0 to 0xDF between them are no lead bytes.
    const char lead = static_cast<char>(random.OneIn(2) ? random.Between(0x81, 0x9F)
                                                        : random.Between(0xE0, 0xFC));
    switch (random.Below(6)) {
    case 0:
        return std::string(1, lead); // a lead byte alone
    case 1: {
        static const char kLookAlikes[] = {'\\', '/', '.', '&', '\'', '[', ']', '|', 0x7F};
        return std::string{lead, kLookAlikes[random.Below(sizeof kLookAlikes)]};
    }
    case 2:
        return std::string{lead, SpecialByte(random)};
    default:
        return std::string{lead, static_cast<char>(random.OneIn(2) ? random.Between(0x40, 0x7E)
                                                                   : random.Between(0x80, 0xFC))};
    }
}

std::string JapaneseCharacter(TRandom& random) {
    struct TRange {
        unsigned First, Last;
    };
    static const TRange kRanges[] = {
        {0x8260, 0x8279}, {0x8281, 0x829A}, // full-width A-Z, a-z
        {0x829F, 0x82F1},                   // hiragana
        {0x8340, 0x8396},                   // katakana (0x837F is none)
        {0x839F, 0x83B6}, {0x83BF, 0x83D6}, // Greek
        {0x8440, 0x8460}, {0x8470, 0x8491}, // Cyrillic (0x847F is none)
        {0x889F, 0x88FC}, {0x8940, 0x97FC}, // kanji (second bytes 0x7F are none)
    };
    const TRange& range = kRanges[random.Below(sizeof kRanges / sizeof kRanges[0])];
    unsigned code = range.First + static_cast<unsigned>(random.Below(range.Last - range.First + 1));
    // The ranges run straight through numbers whose second byte is no trail byte. Such a draw gets
    // the second byte 0x41 under the same lead byte: 0x8A10 gives 0x8A41 and 0x837F gives 0x8341.
    if ((code & 0xFF) == 0x7F || (code & 0xFF) < 0x40 || (code & 0xFF) > 0xFC)
        code = (code & 0xFF00) | 0x41;
    return std::string{static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
}

char SpecialByte(TRandom& random) {
    return static_cast<char>(kSpecialBytes[random.Below(sizeof kSpecialBytes)]);
}

std::string MixedText(TRandom& random, size_t longest) {
    const auto flavour = static_cast<TFlavour>(random.Below(8));
    return TextOfFlavour(random, longest, flavour);
}

std::string Utf8Text(TRandom& random, size_t longest) {
    std::string text;
    const size_t length = random.Length(longest);
    while (text.size() < length) {
        const std::string character =
            random.OneIn(3) ? std::string(1, SpecialByte(random)) : Utf8Character(random);
        // Measured against `longest`, not the drawn length, and left out whole rather than cut,
        // since a cut could break the last character.
        if (text.size() + character.size() > longest)
            break;
        text += character;
    }
    return text;
}

std::wstring AnyWide(TRandom& random, size_t longest) {
    std::wstring wide;
    const size_t length = random.Length(longest);
    while (wide.size() < length) {
        switch (random.Below(5)) {
        case 0: // a lone surrogate, high or low
            wide += static_cast<wchar_t>(random.Between(0xD800, 0xDFFF));
            break;
        case 1:
            wide += static_cast<wchar_t>(random.Below(0x10000));
            break;
        default: {
            const char32_t code = AnyCodePoint(random);
            if (code >= 0x10000) {
                // Splits the code into a surrogate pair: 0x1F600 less 0x10000 is 0xF600, which
                // gives 0xD83D and 0xDE00.
                wide += static_cast<wchar_t>(0xD800 + ((code - 0x10000) >> 10));
                wide += static_cast<wchar_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
            } else {
                wide += static_cast<wchar_t>(code);
            }
        }
        }
    }
    // A pair can overshoot by one unit; when that goes past `longest`, the cut leaves its high
    // surrogate alone at the end.
    return wide.size() > longest ? wide.substr(0, longest) : wide;
}
