#include "platform/parallel.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

namespace {
std::atomic<unsigned> g_workers{0};

// Threads made once and kept: a file's open runs a dozen parallel steps, and
// making and ending up to fourteen threads for each (their stacks mapped,
// faulted in and given back) was a tenth of a small file's render. A step is
// a job that up to `tickets` idle threads join beside its caller; the caller
// works on it too, so it ends even when every kept thread is busy (a step
// started from inside another one included), and then waits only for the
// threads that joined it.
//
// The caller never makes the threads a step asks for. Making one costs about
// a millisecond here (its stack mapped, its guard page set), and the first
// step of a start asked for fourteen: the caller makes at most one, and each
// new thread makes up to two more before it serves, so a pool of fourteen is
// there after four such delays, made on the other cores while the caller
// already works.
class Workers {
public:
    // Never destroyed: its threads wait for work until the process ends.
    static Workers& Get() {
        static Workers* workers = new Workers;
        return *workers;
    }

    void Run(std::size_t helpers, const std::function<void()>& work) {
        Job job{&work, helpers, 0};
        bool spawn = false;
        {
            std::lock_guard<std::mutex> hold(lock_);
            wanted_ = std::max(wanted_, helpers);
            // Threads still making others see the new number themselves.
            spawn = spawning_ == 0 && threads_ < wanted_;
            if (spawn) ++threads_, ++spawning_;
            jobs_.push_back(&job);
        }
        if (spawn) Spawn();
        wake_.notify_all();
        work();
        std::unique_lock<std::mutex> hold(lock_);
        jobs_.erase(std::find(jobs_.begin(), jobs_.end(), &job));
        finished_.wait(hold, [&] { return job.active == 0; });
    }

private:
    // Starts one thread, already counted in threads_ and spawning_. When the
    // system refuses a thread, the pool stays as it is: every step is done by
    // its caller and the threads there are.
    void Spawn() {
        try {
            std::thread([this] { Serve(); }).detach();
        } catch (...) {
            std::lock_guard<std::mutex> hold(lock_);
            --threads_;
            --spawning_;
            wanted_ = threads_;
        }
    }

    // A new thread's first work: up to two more threads, while the pool has
    // fewer than the steps asked for.
    void SpawnMore() {
        int made = 0;
        for (;;) {
            {
                std::lock_guard<std::mutex> hold(lock_);
                if (made == 2 || threads_ >= wanted_) {
                    --spawning_;
                    return;
                }
                ++threads_;
                ++spawning_;
            }
            Spawn();
            ++made;
        }
    }

    struct Job {
        const std::function<void()>* work;
        std::size_t tickets;  // threads that may still join
        std::size_t active;   // threads working on it
    };

    Job* Open() {
        for (Job* job : jobs_)
            if (job->tickets > 0) return job;
        return nullptr;
    }

    void Serve() {
        SpawnMore();
        std::unique_lock<std::mutex> hold(lock_);
        for (;;) {
            wake_.wait(hold, [&] { return Open() != nullptr; });
            Job* job = Open();
            --job->tickets;
            ++job->active;
            hold.unlock();
            (*job->work)();
            hold.lock();
            if (--job->active == 0) finished_.notify_all();
        }
    }

    std::mutex lock_;
    std::condition_variable wake_, finished_;
    std::vector<Job*> jobs_;
    std::size_t threads_ = 0;   // made or being made
    std::size_t wanted_ = 0;    // the most helpers a step asked for
    std::size_t spawning_ = 0;  // threads not yet done making others
};
}  // namespace

void SetWorkerCount(unsigned workers) { g_workers.store(workers); }

unsigned WorkerCount() {
    const unsigned set = g_workers.load();
    if (set != 0) return set;
    // Asked once: the library reads it from the system's files at every call,
    // and a file's open runs a dozen steps.
    static const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    return cores;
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
    Workers::Get().Run(workers - 1, work);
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
