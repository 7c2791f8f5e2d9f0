// Runs a fuzz target's entry once on every file of the folders (or files) given,
// each under a time bound, the whole run under a memory bound: an input that
// hangs or swells is reported by name instead of stalling the test run.
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define MV_REPLAY_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MV_REPLAY_ASAN 1
#endif
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

// Seconds one input may take (sanitized debug builds included).
const unsigned kSecondsPerInput = 120;
// Megabytes of memory the replay may use.
const long kMemoryMb = 3072;

char g_current[4096] = "";

void OnAlarm(int) {
    const char head[] = "replay: time bound passed on input ";
    if (write(2, head, sizeof head - 1) < 0 || write(2, g_current, std::strlen(g_current)) < 0 ||
        write(2, "\n", 1) < 0) {
    }
    _exit(3);
}

void BoundMemory() {
#ifndef MV_REPLAY_ASAN
    // The address sanitizer reserves far more address space than it uses, so
    // its runs are bounded by its own resident-size limit instead (the test's
    // environment sets it).
    const rlim_t bytes = static_cast<rlim_t>(kMemoryMb) * 1024 * 1024;
    rlimit limit{bytes, bytes};
    setrlimit(RLIMIT_AS, &limit);
#endif
}

}  // namespace

int main(int argc, char** argv) {
    BoundMemory();
    std::signal(SIGALRM, OnAlarm);
    int count = 0;
    for (int i = 1; i < argc; ++i) {
        std::vector<std::filesystem::path> files;
        if (std::filesystem::is_directory(argv[i])) {
            for (const auto& e : std::filesystem::recursive_directory_iterator(argv[i]))
                if (e.is_regular_file()) files.push_back(e.path());
        } else {
            files.emplace_back(argv[i]);
        }
        for (const auto& f : files) {
            std::ifstream in(f, std::ios::binary);
            std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            std::snprintf(g_current, sizeof g_current, "%s", f.string().c_str());
            alarm(kSecondsPerInput);
            LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
            alarm(0);
            ++count;
        }
    }
    std::printf("replayed %d inputs\n", count);
    return count > 0 ? 0 : 1;
}
