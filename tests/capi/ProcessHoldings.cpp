#include "ProcessHoldings.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <psapi.h>

#include <cstdio>
#include <vector>

namespace {

long long FreeTlsSlots() {
    std::vector<DWORD> slots;
    for (DWORD slot = TlsAlloc(); slot != TLS_OUT_OF_INDEXES; slot = TlsAlloc())
        slots.push_back(slot);
    for (const DWORD slot : slots)
        TlsFree(slot);
    return static_cast<long long>(slots.size());
}

long long NextHandle() {
    const HANDLE event = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    const auto value = reinterpret_cast<ULONG_PTR>(event) / 4;
    CloseHandle(event);
    return static_cast<long long>(value);
}

long long HeapBytesInUse() {
    std::vector<HANDLE> heaps(GetProcessHeaps(0, nullptr) + 16);
    heaps.resize(GetProcessHeaps(static_cast<DWORD>(heaps.size()), heaps.data()));
    long long bytes = 0;
    for (const HANDLE heap : heaps) {
        if (!HeapLock(heap))
            continue;
        PROCESS_HEAP_ENTRY entry{};
        while (HeapWalk(heap, &entry)) {
            if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY)
                bytes += entry.cbData;
        }
        HeapUnlock(heap);
    }
    return bytes;
}

long long WorkingSetBytes() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    return GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)
               ? static_cast<long long>(counters.WorkingSetSize)
               : 0;
}

} // namespace

ProcessHoldings CountHoldings() {
    ProcessHoldings holdings;
    holdings.freeTlsSlots = FreeTlsSlots();
    holdings.nextHandle = NextHandle();
    holdings.heapBytes = HeapBytesInUse();
    holdings.workingSetBytes = WorkingSetBytes();
    return holdings;
}

void ExpectNothingKept(const std::string& what, const ProcessHoldings& before,
                       const ProcessHoldings& after) {
    // Each count, the way it moves as things are kept (free slots fall, the
    // others climb) and how far it may move with nothing kept. Measured under
    // Wine 8, the first three do not move at all, and the working set by less
    // than 100 KB after a thousand threads; the allowances are far below what
    // one slot, handle or block kept in each of thousands of rounds adds up to.
    struct Count {
        const char* name;
        long long before;
        long long after;
        int keeping; // +1: climbs as things are kept; -1: falls
        long long allowed;
    } const counts[] = {
        {"free TLS slots", before.freeTlsSlots, after.freeTlsSlots, -1, 0},
        {"next handle value / 4", before.nextHandle, after.nextHandle, +1, 8},
        {"heap bytes in use", before.heapBytes, after.heapBytes, +1, 16LL * 1024},
        {"working set bytes", before.workingSetBytes, after.workingSetBytes, +1, 1024LL * 1024},
    };
    std::printf("%s:\n", what.c_str());
    for (const Count& count : counts) {
        std::printf("  %-22s %12lld -> %12lld\n", count.name, count.before, count.after);
        EXPECT_LE(count.keeping * (count.after - count.before), count.allowed)
            << count.name << ": " << count.before << " before, " << count.after << " after "
            << what;
    }
}
