#include "LoadedFacts.h"

#include <cstring>

namespace {

template <class Function> Function Find(HMODULE dll, const char* name) {
    return dll ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(dll, name)))
               : nullptr;
}

// Any negative return of the first call is an error and leaves `text` empty. A negative second
// result still comes with the buffer as the function left it.
template <class Unit>
int ReadFact(int(HOSTPROBE_CALL* function)(int, Unit*, int), int fact,
             std::basic_string<Unit>& text) {
    text.clear();
    const int length = function(fact, nullptr, 0);
    if (length < 0)
        return length;
    // The '#' fill shows which units the function did not write. A length of 3 gives four units,
    // the last one for the NUL, so a missing NUL stays visible as '#'.
    std::basic_string<Unit> buffer(static_cast<size_t>(length) + 1, static_cast<Unit>('#'));
    const int result = function(fact, buffer.data(), length + 1);
    text = buffer;
    return result;
}

// Must keep malloc's signature and __cdecl, because the DLL calls it through malloc's import slot.
void* __cdecl NoMemory(size_t /*size*/) {
    return nullptr;
}

LPVOID WINAPI NoHeapMemory(HANDLE /*heap*/, DWORD /*flags*/, SIZE_T /*size*/) {
    return nullptr;
}

// Points `module`'s import of `function` from `dll` at `replacement`; false
// when the module imports no such function.
bool ReplaceImport(HMODULE module, const char* dll, const char* function, void* replacement) {
    auto* const base = reinterpret_cast<BYTE*>(module);
    const auto* const headers = reinterpret_cast<const IMAGE_NT_HEADERS*>(
        base + reinterpret_cast<const IMAGE_DOS_HEADER*>(base)->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports =
        headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    for (auto* from =
             reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
         from->Name != 0; ++from) {
        if (lstrcmpiA(reinterpret_cast<const char*>(base + from->Name), dll) != 0)
            continue;
        // The two tables run in parallel: the first still holds names after loading, the second
        // the addresses that calls go through.
        const auto* name =
            reinterpret_cast<const IMAGE_THUNK_DATA*>(base + from->OriginalFirstThunk);
        auto* address = reinterpret_cast<IMAGE_THUNK_DATA*>(base + from->FirstThunk);
        for (; name->u1.AddressOfData != 0; ++name, ++address) {
            // An import by ordinal has no name to compare, and its entry is no offset to follow.
            if (IMAGE_SNAP_BY_ORDINAL(name->u1.Ordinal))
                continue;
            const auto* byName =
                reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + name->u1.AddressOfData);
            if (std::strcmp(reinterpret_cast<const char*>(byName->Name), function) != 0)
                continue;
            // The loaded import table may be read-only, so the slot is made writable just for the
            // store.
            DWORD protection = 0;
            if (!VirtualProtect(&address->u1.Function, sizeof address->u1.Function, PAGE_READWRITE,
                                &protection))
                return false;
            address->u1.Function = reinterpret_cast<ULONG_PTR>(replacement);
            // VirtualProtect fails without a place for the old protection, so `protection` is
            // reused.
            VirtualProtect(&address->u1.Function, sizeof address->u1.Function, protection,
                           &protection);
            return true;
        }
    }
    return false;
}

} // namespace

bool operator==(const FactReading& left, const FactReading& right) {
    return left.results == right.results && left.utf8 == right.utf8 && left.utf16 == right.utf16;
}

// c_str() stops the output at the first NUL, so the buffer's own NUL is not printed.
void PrintTo(const FactReading& reading, std::ostream* out) {
    for (size_t i = 0; i < reading.results.size(); ++i)
        *out << (i == 0 ? "" : " ") << reading.results[i];
    for (const std::string& text : reading.utf8)
        *out << " \"" << text.c_str() << '"';
    *out << " (and " << reading.utf16.size() << " UTF-16 texts)";
}

// FDll is declared first in the class and so initialized first; both lookups depend on it. If
// loading fails, they give null.
LoadedFacts::LoadedFacts()
    : FDll(LoadLibraryW(L"hostprobe.dll")),
      FUtf8(Find<decltype(FUtf8)>(FDll, "hostprobe_fact_utf8")),
      FUtf16(Find<decltype(FUtf16)>(FDll, "hostprobe_fact_utf16")) {}

LoadedFacts::~LoadedFacts() {
    if (FDll)
        FreeLibrary(FDll);
}

// Call only when Found() is true, since ReadFact calls the pointer unchecked.
int LoadedFacts::ReadUtf8(int fact, std::string& text) const {
    return ReadFact(FUtf8, fact, text);
}

int LoadedFacts::ReadUtf16(int fact, std::wstring& text) const {
    return ReadFact(FUtf16, fact, text);
}

// `results` holds the UTF-8 results first, then the UTF-16 ones: fact 2 is at 2 and at
// HOSTPROBE_FACT_COUNT + 2.
FactReading LoadedFacts::ReadEveryFact() const {
    FactReading reading;
    reading.utf8.resize(HOSTPROBE_FACT_COUNT);
    reading.utf16.resize(HOSTPROBE_FACT_COUNT);
    for (int fact = 0; fact < HOSTPROBE_FACT_COUNT; ++fact)
        reading.results.push_back(ReadUtf8(fact, reading.utf8[static_cast<size_t>(fact)]));
    for (int fact = 0; fact < HOSTPROBE_FACT_COUNT; ++fact)
        reading.results.push_back(ReadUtf16(fact, reading.utf16[static_cast<size_t>(fact)]));
    return reading;
}

bool LoadedFacts::FailAllocations() {
    return FDll && ReplaceImport(FDll, "msvcrt.dll", "malloc", reinterpret_cast<void*>(NoMemory));
}

bool LoadedFacts::FailHeapAllocations() {
    return FDll &&
           ReplaceImport(FDll, "kernel32.dll", "HeapAlloc", reinterpret_cast<void*>(NoHeapMemory));
}
