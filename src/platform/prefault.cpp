#include "platform/prefault.h"

#include "platform/parallel.h"

#include <cstdint>
#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace platform {

namespace {
// 4 MiB of 4 KiB pages: smaller blocks are mapped on one thread.
constexpr std::size_t kPagesAThread = 1024;
}  // namespace

void PrefaultForWrite(void* data, std::size_t bytes) {
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    // Small blocks live among others in the heap and are mostly mapped already.
    if (!data || bytes < (std::size_t{1} << 20)) return;
    const std::uintptr_t page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const std::uintptr_t begin = (reinterpret_cast<std::uintptr_t>(data) + page - 1) / page * page;
    const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(data) + bytes) / page * page;
    if (end <= begin) return;
    // The kernel clears every page it maps: a large block is mapped on several
    // threads, a run of whole pages each.
    const std::uintptr_t pages = (end - begin) / page;
    ParallelRanges(pages, kPagesAThread, [&](std::size_t from, std::size_t to) {
        ::madvise(reinterpret_cast<void*>(begin + from * page), (to - from) * page, MADV_POPULATE_WRITE);
    });
#else
    (void)data;
    (void)bytes;
#endif
}

}  // namespace platform
