// Parallel steps: every item runs once, on the kept threads beside the
// caller; a step started from inside another one ends too, however many
// threads are busy; the first exception comes back to the caller; steps
// started from several threads at once do not mix.
#include "platform/parallel.h"

#include <gtest/gtest.h>
#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

using platform::ParallelFor;

TEST(Parallel, EveryItemOnceAcrossManySteps) {
    for (int step = 0; step < 200; ++step) {
        // The counts run from 0 to 36 and start over, so empty and one-item steps are covered as
        // well.
        const size_t count = static_cast<size_t>(step % 37);
        std::vector<std::atomic<int>> runs(count);
        ParallelFor(count, [&](size_t i) { ++runs[i]; });
        for (size_t i = 0; i < count; ++i) ASSERT_EQ(runs[i].load(), 1) << step << " " << i;
    }
    // Plain ints, not atomics: this holds only because the ranges are half-open and no two of them
    // overlap. 10000 is not a multiple of 7 (1428 x 7 leaves 4), so the uneven end of the split
    // must be covered too.
    std::vector<int> seen(10000, 0);
    platform::ParallelRanges(seen.size(), 7, [&](size_t from, size_t to) {
        for (size_t i = from; i < to; ++i) ++seen[i];
    });
    for (int v : seen) ASSERT_EQ(v, 1);
}

TEST(Parallel, StepsInsideStepsEnd) {
    // 16 x 16 x 4 = 1024 innermost items. If a thread waiting for its inner step blocked the
    // others for good, this test would hang rather than fail.
    std::atomic<long> sum{0};
    ParallelFor(16, [&](size_t i) {
        ParallelFor(16, [&](size_t j) {
            ParallelFor(4, [&](size_t k) { sum += static_cast<long>(i * 100 + j * 10 + k); });
        });
    });
    long want = 0;
    for (long i = 0; i < 16; ++i)
        for (long j = 0; j < 16; ++j)
            for (long k = 0; k < 4; ++k) want += i * 100 + j * 10 + k;
    EXPECT_EQ(sum.load(), want);
}

TEST(Parallel, AnItemsExceptionReachesTheCallerAndTheThreadsServeOn) {
    EXPECT_THROW(ParallelFor(64, [](size_t i) {
                     if (i == 9) throw std::runtime_error("item 9");
                 }),
                 std::runtime_error);
    std::atomic<int> n{0};
    ParallelFor(64, [&](size_t) { ++n; });
    EXPECT_EQ(n.load(), 64);
}

TEST(Parallel, StepsFromSeveralThreadsAtOnce) {
    std::vector<std::thread> callers;
    // Each caller adds only to its own element, so the sums need no lock; they are read after
    // every thread has been joined.
    std::vector<long> sums(6, 0);
    for (size_t c = 0; c < sums.size(); ++c)
        callers.emplace_back([&, c] {
            for (int round = 0; round < 20; ++round) {
                // Lives on the caller's stack and is captured by reference, so ParallelFor must
                // not return before its last item has ended.
                std::atomic<long> s{0};
                ParallelFor(100, [&](size_t i) { s += static_cast<long>(i); });
                sums[c] += s.load();
            }
        });
    for (std::thread& t : callers) t.join();
    // 0 + 1 + ... + 99 = 4950, added up over 20 rounds.
    for (long s : sums) EXPECT_EQ(s, 20 * 4950);
}

TEST(Parallel, UsesOtherThreadsThanTheCallers) {
    platform::SetWorkerCount(4);
    std::mutex lock;
    std::set<std::thread::id> ids;
    ParallelFor(400, [&](size_t) {
        // Without the pause the caller could finish all the items before another thread woke up,
        // and only one id would be seen.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        std::lock_guard<std::mutex> hold(lock);
        ids.insert(std::this_thread::get_id());
    });
    platform::SetWorkerCount(0);
    EXPECT_GT(ids.size(), 1u);
    // The caller counts among the 4, since it works on the items too.
    EXPECT_LE(ids.size(), 4u);
}
