/*
 * Copies Unicode text out of the clipboard and into it. Both functions hold the clipboard through
 * a TOpenClipboard, which closes it again on every way out, and give up when it could not be
 * opened. The text passes through a global memory block that is locked just for the copying.
 */
#include "ClipboardText.h"

#include "Polling.h"

#include <windows.h>

#include <cstring>

namespace {

// Open while the object lives. The program under test may hold the
// clipboard for a moment, so opening is retried for up to two seconds.
class TOpenClipboard {
public:
    TOpenClipboard()
        : FOpen(
              WaitUntil([] { return OpenClipboard(nullptr) != FALSE; }, std::chrono::seconds(2))) {}
    ~TOpenClipboard() {
        if (FOpen)
            CloseClipboard();
    }
    TOpenClipboard(const TOpenClipboard&) = delete;
    TOpenClipboard& operator=(const TOpenClipboard&) = delete;
    bool IsOpen() const { return FOpen; }

private:
    bool FOpen = false;
};

} // namespace

std::optional<std::wstring> ReadClipboardText() {
    TOpenClipboard clipboard;
    if (!clipboard.IsOpen())
        return std::nullopt;
    HANDLE data = GetClipboardData(CF_UNICODETEXT);
    if (data == nullptr)
        return std::nullopt;
    const auto* text = static_cast<const wchar_t*>(GlobalLock(data));
    if (text == nullptr)
        return std::nullopt;
    // The length is bounded by the block's size, in case no NUL ends the text.
    std::wstring copy(text, wcsnlen(text, GlobalSize(data) / sizeof(wchar_t)));
    GlobalUnlock(data);
    return copy;
}

bool WriteClipboardText(const std::wstring& text) {
    TOpenClipboard clipboard;
    if (!clipboard.IsOpen())
        return false;
    EmptyClipboard();
    // The NUL is counted: "abc" takes 8 bytes.
    const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (memory == nullptr)
        return false;
    void* target = GlobalLock(memory);
    if (target == nullptr) {
        GlobalFree(memory);
        return false;
    }
    std::memcpy(target, text.c_str(), bytes);
    GlobalUnlock(memory);
    // On success the block belongs to the system and must not be freed here.
    if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr) {
        GlobalFree(memory);
        return false;
    }
    return true;
}
