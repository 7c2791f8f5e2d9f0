#pragma once
// Work spread over the machine's cores: independent items handed out one at a
// time to a few threads. Each item writes only its own results, so what comes
// out does not depend on the number of threads or on which thread did what.
#include <cstddef>
#include <functional>

namespace platform {

// The threads ParallelFor uses at most: the machine's cores (1 when unknown),
// or the number SetWorkerCount gave.
unsigned WorkerCount();
// Sets that number (a test compares one thread with several); 0 gives the
// machine's cores again.
void SetWorkerCount(unsigned workers);

// Calls item(i) for every i in [0, count), on up to WorkerCount() threads (the
// calling one among them); returns once all are done. An exception thrown by
// an item stops the handing out and the first one is thrown again here.
void ParallelFor(std::size_t count, const std::function<void(std::size_t)>& item);

// ParallelFor over chunks of at least `grain` items: range(begin, end) for
// consecutive ranges that cover [0, count) once.
void ParallelRanges(std::size_t count, std::size_t grain, const std::function<void(std::size_t, std::size_t)>& range);

}  // namespace platform
