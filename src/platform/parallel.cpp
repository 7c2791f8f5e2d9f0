#include "platform/parallel.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

namespace {
std::atomic<unsigned> g_workers{0};
}  // namespace

void SetWorkerCount(unsigned workers) { g_workers.store(workers); }

unsigned WorkerCount() {
    const unsigned set = g_workers.load();
    if (set != 0) return set;
    const unsigned n = std::thread::hardware_concurrency();
    return n == 0 ? 1 : n;
}

void ParallelFor(std::size_t count, const std::function<void(std::size_t)>& item) {
    const std::size_t workers = std::min<std::size_t>(WorkerCount(), count);
    if (workers <= 1) {
        for (std::size_t i = 0; i < count; ++i) item(i);
        return;
    }
    std::atomic<std::size_t> next{0};
    std::exception_ptr failure;
    std::mutex failureLock;
    auto work = [&] {
        for (std::size_t i; (i = next.fetch_add(1)) < count;) {
            try {
                item(i);
            } catch (...) {
                std::lock_guard<std::mutex> hold(failureLock);
                if (!failure) failure = std::current_exception();
                next.store(count);
            }
        }
    };
    std::vector<std::thread> pool;
    pool.reserve(workers - 1);
    for (std::size_t w = 1; w < workers; ++w) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();
    if (failure) std::rethrow_exception(failure);
}

void ParallelRanges(std::size_t count, std::size_t grain, const std::function<void(std::size_t, std::size_t)>& range) {
    if (count == 0) return;
    grain = std::max<std::size_t>(1, grain);
    // A few chunks a thread, so that a slow one does not hold up the rest.
    const std::size_t size = std::max(grain, (count + 4 * WorkerCount() - 1) / (4 * WorkerCount()));
    const std::size_t chunks = (count + size - 1) / size;
    ParallelFor(chunks, [&](std::size_t c) { range(c * size, std::min(count, (c + 1) * size)); });
}

}  // namespace platform
