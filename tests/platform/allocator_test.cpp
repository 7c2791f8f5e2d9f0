// After the start's allocator setting, memory freed at the top of the heap
// stays with the process for the next allocations instead of going back to
// the system at once (the 3D renderer frees and makes its scene each frame).
#include "platform/allocator.h"

#include <gtest/gtest.h>
#include <vector>

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
#define MV_OWN_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MV_OWN_ALLOCATOR 1
#endif
#endif

TEST(Allocator, FreedMemoryStaysForReuse) {
#if defined(MV_OWN_ALLOCATOR) || !defined(M_TRIM_THRESHOLD) || !defined(__GLIBC__)
    GTEST_SKIP() << "not the C library's allocator";
#else
    platform::KeepFreedMemoryForReuse();
    // 32 MiB in blocks below the size that goes to its own mapping, freed
    // from the top down.
    std::vector<void*> blocks;
    for (int i = 0; i < 2048; ++i) blocks.push_back(malloc(16 * 1024));
    const size_t grown = mallinfo2().arena;
    for (auto it = blocks.rbegin(); it != blocks.rend(); ++it) free(*it);
    EXPECT_GE(mallinfo2().arena + (1u << 20), grown);
    EXPECT_GE(grown, size_t{32} << 20);
#endif
}
