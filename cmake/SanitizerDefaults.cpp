// Linked into every program of the sanitized build (SKALDRA_SANITIZE, the asan preset), so that its
// checks and suppressions hold wherever it runs: under ctest, and in the end-to-end tests, which start
// the program with an environment of their own. Options set in the environment still come on top.
#ifndef SKALDRA_LSAN_SUPPRESSIONS
#error "SKALDRA_LSAN_SUPPRESSIONS names the suppressions file"
#endif

extern "C" {

// intercept_tls_get_addr=0: the leak checker of GCC 12 misreads the dynamic thread-local storage of
// glibc 2.36 and crashes at exit (google/sanitizers#1322); without it, anything held only there
// would be reported as a leak, never hidden. strict_string_checks stays off: libxkbcommon-x11
// strndup()s names that are not NUL-terminated, which is sound but fails the strict check.
const char* __asan_default_options() {
    return "detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=1:check_initialization_order=1:"
           "strict_init_order=1:intercept_tls_get_addr=0";
}

const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }

const char* __lsan_default_options() { return "suppressions=" SKALDRA_LSAN_SUPPRESSIONS; }
}
