#pragma once
// Waiting for something another thread or process does: the condition is
// asked again every few milliseconds until it holds or the time is up, so a
// test waits no longer than it must and fails instead of hanging.
#include <chrono>
#include <functional>

// Long enough for a cold start under Wine, short enough that a hung program
// fails its test instead of stalling the run.
inline constexpr std::chrono::milliseconds kWaitLimit{15000};

// Whether the condition held before the time was up.
bool WaitUntil(const std::function<bool()>& condition,
               std::chrono::milliseconds limit = kWaitLimit);
