#pragma once
// Registered owners and organizations in several scripts, shared by the tests
// that check they come through whole: from the registry, through the
// component, onto the screen.
#include "WideText.h"

struct NameInScripts {
    const char* script;
    const wchar_t* owner;
    const wchar_t* organization;
};

inline constexpr NameInScripts kNamesInScripts[] = {
    {"Latin with diacritics", L"Jürgen Groß", L"Société Générale, Çağdaş Ltd."},
    {"Greek", L"Γιώργος Παπαδόπουλος", L"Ωμέγα Α.Ε."},
    {"Cyrillic", L"Иван Петров", L"ООО «Ромашка»"},
    {"CJK", L"山田太郎", L"株式会社テスト"},
    // "𠮷" (U+20BB7), as in the family name 𠮷野: four bytes in UTF-8, a
    // surrogate pair in UTF-16.
    {"outside the Basic Multilingual Plane", L"𠮷野 花子", L"𠮷野家"},
    {"mixed, with an ampersand", L"Jürgen Groß 山田太郎", L"Ωmega Ørsted & Søn"},
};
