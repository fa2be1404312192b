#pragma once
// Texts as they come from outside: well-formed and broken UTF-8, double-byte
// (932) and single-byte (1252) text, control characters, and bytes that mean
// something to one of the parsers, at every length.
#include "Random.h"

#include <string>

// One well-formed UTF-8 character, from every range (controls, C1, the line
// separators, CJK, beyond the Basic Multilingual Plane, noncharacters).
std::string Utf8Character(TRandom& random);
// A byte sequence that is not well-formed UTF-8: cut short, overlong, a
// surrogate, above U+10FFFF, a stray continuation byte.
std::string BrokenUtf8(TRandom& random);
// A character of code page 932: a lead byte and a trail byte (one that looks
// like "\", "&" or "." now and then, or none at all).
std::string DoubleByteCharacter(TRandom& random);
// An assigned character of code page 932: kana, kanji, and the full-width
// Latin, Greek and Cyrillic letters that have a lower case; many of their
// second bytes are ASCII letters or "\".
std::string JapaneseCharacter(TRandom& random);
// A byte that steers some parser: quotes, brackets, slashes, CR, LF, ESC, NUL...
char SpecialByte(TRandom& random);

// Text of any of these kinds, or all mixed, up to `longest` bytes.
std::string MixedText(TRandom& random, size_t longest);
// Well-formed UTF-8 text only, up to `longest` bytes.
std::string Utf8Text(TRandom& random, size_t longest);
// UTF-16 of any kind, lone surrogates included.
std::wstring AnyWide(TRandom& random, size_t longest);
