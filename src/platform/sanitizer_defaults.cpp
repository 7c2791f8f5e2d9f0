// Options of the sanitizers, built into sanitized programs so that every run
// (ctest, a tool started by hand) reports the same way: any report fails the run.
// The suppressed leaks lie inside system libraries the program does not own:
// fonts, the X and D-Bus connections, Mesa's drivers and its JIT. The program's
// own allocations are never suppressed here.
extern "C" {

const char* __asan_default_options() {
    // Allocation stacks are unwound the slow way: the fast unwinder stops inside
    // system libraries built without frame pointers (Mesa's GLX, met as soon as a
    // window is shown), and a cut stack no longer names the library it
    // suppresses.
    return "detect_leaks=1:abort_on_error=0:halt_on_error=1:detect_stack_use_after_return=0:"
           "allocator_may_return_null=1:fast_unwind_on_malloc=0";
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
