// hostprobe.dll called from many threads at once: every answer equals the
// one a single thread gets.
#include "FactCalls.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

TEST(CInterfaceThreads, ManyThreadsAtOnceGetTheSingleThreadedAnswers) {
    // Filled before any thread starts and only read afterwards, so the threads share it without a
    // lock. Each entry keeps the whole UTF-8 call but just the text of the UTF-16 one.
    std::vector<FactCall> expected;
    for (int fact = 0; fact < HOSTPROBE_FACT_COUNT; ++fact) {
        expected.push_back(Utf8Fact(fact));
        expected.back().utf16 = Utf16Fact(fact).utf16;
    }

    constexpr int kThreads = 8;
    constexpr int kRounds = 40;
    std::atomic<int> ready{0};
    std::atomic<int> mismatches{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // `t` is copied because the loop changes it while threads run; the rest can be captured by
        // reference, as it outlives the joins.
        threads.emplace_back([&, t] {
            // All start together, each at another fact.
            ++ready;
            while (ready < kThreads)
                std::this_thread::yield();
            for (int round = 0; round < kRounds; ++round) {
                for (int i = 0; i < HOSTPROBE_FACT_COUNT; ++i) {
                    // Thread 3 reads facts 3, 4 and so on, then wraps round to 0, 1, 2, so
                    // different facts overlap in time.
                    const int fact = (i + t) % HOSTPROBE_FACT_COUNT;
                    const FactCall& single = expected[static_cast<size_t>(fact)];
                    const FactCall utf8 = Utf8Fact(fact);
                    const FactCall utf16 = Utf16Fact(fact);
                    if (utf8.result != single.result || utf8.utf8 != single.utf8 ||
                        utf16.utf16 != single.utf16)
                        ++mismatches;
                }
            }
        });
    }
    // Joining first makes the count final before it is checked.
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(mismatches, 0) << "of " << kThreads * kRounds * HOSTPROBE_FACT_COUNT << " calls";
}

} // namespace
