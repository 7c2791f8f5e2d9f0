// Options of the sanitizers, built into sanitized programs so that every run
// (ctest, a tool started by hand) reports the same way: any report fails the run.
// The suppressed leaks lie inside system libraries the program does not own:
// fonts, the X and D-Bus connections, Mesa's drivers and its JIT. The program's
// own allocations are never suppressed here.
#include <dlfcn.h>
#include <initializer_list>

namespace {
// Mesa unloads its driver when the last GL context goes; the leak report at exit
// could then no longer name the library a leak comes from, and no suppression
// would match. Keeping the driver loaded keeps its frames named.
struct KeepGlDriverLoaded {
    KeepGlDriverLoaded() {
        for (const char* lib : {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "libGLX_mesa.so.0"})
            dlopen(lib, RTLD_LAZY | RTLD_NODELETE);
    }
} keepGlDriverLoaded;
}  // namespace

extern "C" {

// intercept_tls_get_addr=0: the leak check at exit of a program that ran GL
// contexts now and then crashed (or hung) while it walked the dynamic TLS it
// had recorded for the driver's threads (a fault of this libsanitizer, not of
// the program). The TLS blocks stay reachable, and scanned, through each
// thread's descriptor.
const char* __asan_default_options() {
    return "detect_leaks=1:abort_on_error=0:halt_on_error=1:detect_stack_use_after_return=0:"
           "allocator_may_return_null=1:intercept_tls_get_addr=0";
}

const char* __ubsan_default_options() { return "halt_on_error=1:print_stacktrace=1"; }

const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           "leak:libfreetype.so\n"
           "leak:libX11.so\n"
           "leak:libxcb.so\n"
           "leak:libxkbcommon.so\n"
           "leak:libdbus-1.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:libgallium\n"
           "leak:swrast_dri.so\n"
           "leak:libLLVM\n"
           "leak:libglapi.so\n"
           "leak:libEGL_mesa.so\n"
           "leak:libgbm.so\n";
}
}
