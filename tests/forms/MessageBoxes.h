#pragma once
// This program's message boxes, seen from another thread as a person sees
// them: found, read and closed with OK.
#include <windows.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

// The message boxes of this program that are visible now.
std::vector<HWND> VisibleBoxes();
// A box of this program that is up with its text and its OK button, or null:
// the system lists a box a moment before it is ready.
HWND ReadyBox();
// The box's message.
std::string BoxText(HWND box);
// Presses OK and waits until the box is gone.
void CloseBox(HWND box);

// Watches for this program's message boxes on another thread, reads each and
// presses OK.
class TBoxWatcher {
public:
    explicit TBoxWatcher(HWND watchedWindow)
        : FWatched(watchedWindow), FThread([this] { Watch(); }) {}
    ~TBoxWatcher() { Stop(); }
    TBoxWatcher(const TBoxWatcher&) = delete;
    TBoxWatcher& operator=(const TBoxWatcher&) = delete;

    void Stop() {
        FStop = true;
        if (FThread.joinable())
            FThread.join();
    }
    std::vector<std::string> Texts;
    std::vector<std::string> Titles;
    std::vector<bool> WatchedWindowEnabled;
    std::vector<HWND> Owners;

private:
    void Watch();

    HWND FWatched;
    std::atomic<bool> FStop{false};
    std::thread FThread;
};
