#pragma once
// How the C library's allocator gives memory back to the system.

namespace platform {

// Keeps up to 64 MiB of freed memory at the top of each heap for reuse
// instead of returning it to the system at once, and grows a heap 16 MiB
// beyond each request. The software OpenGL renderer builds and frees its
// binned scene at every frame: with the allocator's defaults each frame gave
// those pages back and faulted them in again, a fifth of a 3D frame's time.
// Called once, at the start of the process.
void KeepFreedMemoryForReuse();

}  // namespace platform
