#pragma once
// Fresh memory about to be filled in one go (a million curves of a section,
// their display copy) costs a trap into the kernel for every page written
// first. Asking for all its pages at once is several times cheaper.
#include <cstddef>

namespace platform {

// Maps the whole pages inside [data, data + bytes) for writing; a hint only,
// that does nothing where the system cannot do it.
void PrefaultForWrite(void* data, std::size_t bytes);

}  // namespace platform
