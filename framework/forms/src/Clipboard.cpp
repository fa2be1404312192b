#include "Clipboard.h"

#include <hostprobe/system/WideText.h>

#include <cstring>
#include <utility>

namespace hostprobe {

namespace {

// Another program (a clipboard viewer, a history tool) may hold the clipboard
// for a moment; it is asked this many times, this far apart, before giving up.
constexpr int kOpenAttempts = 10;
constexpr DWORD kOpenRetryMs = 20;

// The clipboard, open for this window while the object lives.
class TOpenClipboard {
public:
    explicit TOpenClipboard(HWND owner) {
        for (int attempt = 0; attempt < kOpenAttempts && !FOpen; ++attempt) {
            if (attempt > 0)
                Sleep(kOpenRetryMs);
            FOpen = OpenClipboard(owner) != FALSE;
        }
        if (!FOpen)
            Raise(EClipboardException("Cannot open clipboard"));
    }
    ~TOpenClipboard() { CloseClipboard(); }
    TOpenClipboard(const TOpenClipboard&) = delete;
    TOpenClipboard& operator=(const TOpenClipboard&) = delete;

private:
    bool FOpen = false;
};

// Moveable global memory, freed unless it was handed over to the clipboard.
class TGlobalMemory {
public:
    explicit TGlobalMemory(size_t bytes) : FMemory(GlobalAlloc(GMEM_MOVEABLE, bytes)) {
        if (!FMemory)
            Raise(EOutOfMemory());
    }
    ~TGlobalMemory() {
        if (FMemory)
            GlobalFree(FMemory);
    }
    TGlobalMemory(const TGlobalMemory&) = delete;
    TGlobalMemory& operator=(const TGlobalMemory&) = delete;

    HGLOBAL Get() const { return FMemory; }
    HGLOBAL Release() { return std::exchange(FMemory, nullptr); }

private:
    HGLOBAL FMemory;
};

} // namespace

void SetClipboardText(HWND owner, const Text& text) {
    WideUnits wide = WideFromBytes(text.data(), text.size(), CP_ACP);
    wide.push_back(L'\0');
    const size_t bytes = wide.size() * sizeof(wchar_t);
    TGlobalMemory memory(bytes);
    void* data = GlobalLock(memory.Get());
    if (!data)
        Raise(EOutOfMemory());
    std::memcpy(data, wide.data(), bytes);
    GlobalUnlock(memory.Get());

    TOpenClipboard clipboard(owner);
    EmptyClipboard();
    if (!SetClipboardData(CF_UNICODETEXT, memory.Get()))
        Raise(EClipboardException("Cannot put the text on the clipboard"));
    memory.Release(); // the clipboard owns it now
}

} // namespace hostprobe
