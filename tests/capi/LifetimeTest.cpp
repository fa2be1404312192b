// hostprobe.dll in a host that loads it, reads every fact and frees it again
// thousands of times, in one that calls it from a thousand short-lived
// threads, and in one where the DLL runs out of memory (its one path that
// throws inside it) on threads that end while it stays loaded, before it is
// freed and after: afterwards the process holds no more TLS slots, handles
// or memory than before, and every call gave what the first one did.
//
// HOSTPROBE_LIFETIME_CYCLES and HOSTPROBE_LIFETIME_THREADS, set in the
// environment, change the 10,000 rounds of loading and the 1,000 threads (to
// measure 100,000 rounds by hand, say).
#include "LoadedFacts.h"
#include "ProcessHoldings.h"

#include "support/UniqueHandle.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

int Rounds(const char* variable, int usual) {
    const char* value = std::getenv(variable);
    char* end = nullptr;
    const long asked = value ? std::strtol(value, &end, 10) : 0;
    return asked > 0 && asked <= 10000000 && *end == '\0' ? static_cast<int>(asked) : usual;
}

// Each thread runs a piece of work that says whether it went as expected.
DWORD WINAPI RunWork(void* work) noexcept {
    try {
        return (*static_cast<const std::function<bool()>*>(work))() ? 0 : 1;
    } catch (...) {
        return 2;
    }
}

UniqueHandle StartThread(const std::function<bool()>& work) {
    return UniqueHandle(
        CreateThread(nullptr, 0, RunWork, const_cast<std::function<bool()>*>(&work), 0, nullptr));
}

bool Succeeded(const UniqueHandle& thread) {
    DWORD code = 1;
    return thread && WaitForSingleObject(thread.get(), INFINITE) == WAIT_OBJECT_0 &&
           GetExitCodeThread(thread.get(), &code) && code == 0;
}

// Runs `work` on `count` threads at once, to their end; returns how many failed.
int RunThreads(int count, const std::function<bool()>& work) {
    std::vector<UniqueHandle> threads;
    for (int i = 0; i < count; ++i)
        threads.push_back(StartThread(work));
    int failed = 0;
    for (const UniqueHandle& thread : threads)
        failed += Succeeded(thread) ? 0 : 1;
    return failed;
}

// Whether every fact was read, as UTF-8 and as UTF-16.
bool EveryFactRead(const FactReading& reading) {
    return reading.results.size() == size_t{2} * HOSTPROBE_FACT_COUNT &&
           std::all_of(reading.results.begin(), reading.results.end(),
                       [](int result) { return result >= 0; });
}

// A reading with the DLL's allocations failing: each fact reads as it does
// with memory, or fails for want of it, and at least one fails.
bool ReadsOrRunsOutOfMemory(const FactReading& reading, const FactReading& usual) {
    const size_t facts = usual.utf8.size(); // results: the UTF-8 readings, then the UTF-16 ones
    bool ranOut = false;
    for (size_t i = 0; i < usual.results.size(); ++i) {
        const bool asUsual = reading.results[i] == usual.results[i] &&
                             (i < facts ? reading.utf8[i] == usual.utf8[i]
                                        : reading.utf16[i - facts] == usual.utf16[i - facts]);
        if (reading.results[i] == HOSTPROBE_ERROR_OUT_OF_MEMORY)
            ranOut = true;
        else if (!asUsual)
            return false;
    }
    return ranOut;
}

// True when a fact runs out of memory, the DLL's allocations failing: the DLL
// threw inside, on the calling thread, which now has the exception state the
// run time keeps for each thread. False when none does, or another error
// comes first.
bool RunsOutOfMemory(const LoadedFacts& dll) {
    for (int fact = 0; fact < HOSTPROBE_FACT_COUNT; ++fact) {
        std::wstring text;
        const int result = dll.ReadUtf16(fact, text);
        if (result < 0)
            return result == HOSTPROBE_ERROR_OUT_OF_MEMORY;
    }
    return false;
}

// Every host has the system's DLLs that hostprobe.dll imports loaded already.
// Held here, so that loading hostprobe.dll does not load and free
// advapi32.dll each time: Wine 8 keeps a few hundred bytes each time it does.
class CInterfaceLifetime : public testing::Test {
public:
    CInterfaceLifetime() : FSystemDll(LoadLibraryW(L"advapi32.dll")) {}
    ~CInterfaceLifetime() override { FreeLibrary(FSystemDll); }
    CInterfaceLifetime(const CInterfaceLifetime&) = delete;
    CInterfaceLifetime& operator=(const CInterfaceLifetime&) = delete;

protected:
    // Every fact as the DLL reads it, loaded for the first time.
    static FactReading FirstReading() {
        const LoadedFacts dll;
        return dll.Found() ? dll.ReadEveryFact() : FactReading();
    }

private:
    HMODULE FSystemDll;
};

TEST_F(CInterfaceLifetime, LoadedReadAndFreedTenThousandTimes) {
    const int cycles = Rounds("HOSTPROBE_LIFETIME_CYCLES", 10000);
    const FactReading usual = FirstReading();
    ASSERT_TRUE(EveryFactRead(usual)) << testing::PrintToString(usual);

    const ProcessHoldings before = CountHoldings();
    for (int cycle = 0; cycle < cycles; ++cycle) {
        const LoadedFacts dll;
        ASSERT_TRUE(dll.Found()) << "round " << cycle;
        ASSERT_EQ(dll.ReadEveryFact(), usual) << "round " << cycle;
    }
    ExpectNothingKept(std::to_string(cycles) + " rounds of loading, reading and freeing", before,
                      CountHoldings());
}

TEST_F(CInterfaceLifetime, CalledFromAThousandShortLivedThreads) {
    constexpr int kAtOnce = 8;
    const int threads = Rounds("HOSTPROBE_LIFETIME_THREADS", 1000);
    const LoadedFacts dll;
    ASSERT_TRUE(dll.Found());
    const FactReading usual = dll.ReadEveryFact();
    ASSERT_TRUE(EveryFactRead(usual)) << testing::PrintToString(usual);
    const std::function<bool()> read = [&] { return dll.ReadEveryFact() == usual; };
    // Wine's own first threads take memory it keeps for later ones.
    ASSERT_EQ(RunThreads(kAtOnce, read), 0);

    const ProcessHoldings before = CountHoldings();
    int failed = 0;
    for (int started = 0; started < threads; started += kAtOnce)
        failed += RunThreads(kAtOnce, read);
    EXPECT_EQ(failed, 0) << "threads that did not read every fact as the first reading, of "
                         << threads;
    ExpectNothingKept(std::to_string(threads) + " threads reading every fact", before,
                      CountHoldings());
}

// Threads that make the DLL throw inside, with every allocation of the DLL
// failing, and end while it stays loaded.
TEST_F(CInterfaceLifetime, ShortLivedThreadsRunningOutOfMemory) {
    constexpr int kAtOnce = 8;
    constexpr int kThreads = 800;
    LoadedFacts dll;
    ASSERT_TRUE(dll.Found() && dll.FailAllocations());
    const std::function<bool()> runOut = [&] { return RunsOutOfMemory(dll); };
    ASSERT_EQ(RunThreads(kAtOnce, runOut), 0);

    const ProcessHoldings before = CountHoldings();
    int failed = 0;
    for (int started = 0; started < kThreads; started += kAtOnce)
        failed += RunThreads(kAtOnce, runOut);
    EXPECT_EQ(failed, 0) << "threads that did not run out of memory, of " << kThreads;
    ExpectNothingKept(std::to_string(kThreads) + " threads running out of memory", before,
                      CountHoldings());
}

// With no memory for a thread's exception state either (the DLL's HeapAlloc
// failing as well as its malloc), a call on a thread that has none yet fails
// with HOSTPROBE_ERROR_OUT_OF_MEMORY, and the process goes on: before the
// DLL's first call, and on a new thread after a call on another.
TEST_F(CInterfaceLifetime, NoMemoryForAThreadsExceptionStateFailsTheCall) {
    struct Row {
        const char* Name;
        bool CalledBefore; // on this thread, before the allocations fail
    } const rows[] = {{"the first call", false}, {"a new thread's first call", true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        LoadedFacts dll;
        ASSERT_TRUE(dll.Found());
        if (row.CalledBefore) {
            ASSERT_TRUE(EveryFactRead(dll.ReadEveryFact()));
        }
        ASSERT_TRUE(dll.FailAllocations() && dll.FailHeapAllocations());
        const std::function<bool()> read = [&] {
            const FactReading reading = dll.ReadEveryFact();
            return std::all_of(reading.results.begin(), reading.results.end(),
                               [](int result) { return result == HOSTPROBE_ERROR_OUT_OF_MEMORY; });
        };
        if (row.CalledBefore) {
            EXPECT_EQ(RunThreads(1, read), 0);
        } else {
            EXPECT_TRUE(read());
        }
    }
}

// A host that has taken every TLS slot of its process still reads every fact
// (the DLL needs a slot only for an exception, which reading them throws
// only when memory runs out).
TEST_F(CInterfaceLifetime, EveryFactReadsWithEveryTlsSlotTaken) {
    const FactReading usual = FirstReading();
    ASSERT_TRUE(EveryFactRead(usual)) << testing::PrintToString(usual);
    std::vector<DWORD> taken;
    for (DWORD slot = TlsAlloc(); slot != TLS_OUT_OF_INDEXES; slot = TlsAlloc())
        taken.push_back(slot);
    const FactReading reading = FirstReading();
    for (const DWORD slot : taken)
        TlsFree(slot);
    ASSERT_FALSE(taken.empty());
    EXPECT_EQ(usual, reading);
}

// With every allocation of the DLL failing, each round reads every fact on
// the thread that loaded the DLL, and runs out of memory on a thread that
// ends before the DLL is freed and on one that ends after.
TEST_F(CInterfaceLifetime, RunningOutOfMemoryInsideTheDll) {
    constexpr int kCycles = 300;
    const FactReading usual = FirstReading();
    ASSERT_TRUE(EveryFactRead(usual)) << testing::PrintToString(usual);

    const auto cycle = [&](int round) {
        std::optional<LoadedFacts> dll;
        dll.emplace();
        ASSERT_TRUE(dll->Found() && dll->FailAllocations()) << "round " << round;
        ASSERT_TRUE(ReadsOrRunsOutOfMemory(dll->ReadEveryFact(), usual)) << "round " << round;
        const std::function<bool()> runOut = [&] { return RunsOutOfMemory(*dll); };
        ASSERT_EQ(RunThreads(1, runOut), 0) << "round " << round;

        const UniqueHandle ranOut(CreateEventW(nullptr, TRUE, FALSE, nullptr));
        const UniqueHandle freed(CreateEventW(nullptr, TRUE, FALSE, nullptr));
        const std::function<bool()> runOutThenWait = [&] {
            const bool asExpected = runOut();
            SetEvent(ranOut.get());
            return WaitForSingleObject(freed.get(), INFINITE) == WAIT_OBJECT_0 && asExpected;
        };
        const UniqueHandle outliving = StartThread(runOutThenWait);
        ASSERT_TRUE(outliving) << "round " << round;
        const HANDLE ranOutOrEnded[] = {ranOut.get(), outliving.get()};
        WaitForMultipleObjects(2, ranOutOrEnded, FALSE, INFINITE);
        dll.reset();
        SetEvent(freed.get());
        ASSERT_TRUE(Succeeded(outliving)) << "round " << round;
    };
    cycle(0);

    const ProcessHoldings before = CountHoldings();
    for (int round = 1; round <= kCycles && !HasFatalFailure(); ++round)
        cycle(round);
    ExpectNothingKept(std::to_string(kCycles) + " rounds out of memory", before, CountHoldings());
}

} // namespace
