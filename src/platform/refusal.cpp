/*
 * Keeps a single pending reason in a global; taking it swaps in an empty one.
 */
#include "platform/refusal.h"

#include <utility>

namespace platform {

namespace {
FileRefusal g_refusal;
}

void RefuseFile(int message, const std::string& detail) { g_refusal = FileRefusal{message, detail}; }

FileRefusal TakeFileRefusal() { return std::exchange(g_refusal, FileRefusal()); }

}  // namespace platform
