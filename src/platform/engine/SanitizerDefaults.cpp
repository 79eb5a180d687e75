// Defaults for sanitized builds. A sanitizer's report must never pass for "an expectation
// failed" (exit 1) or "a script error" (exit 2): AddressSanitizer and LeakSanitizer exit with
// 81, UndefinedBehaviorSanitizer with 82. Leaks of the GL driver are suppressed by name
// (tools/lsan.supp); every other leak still fails the run. Options in the environment
// (ASAN_OPTIONS, ...) are applied on top of these.
#ifdef BUSLINE_SANITIZED

extern "C" {

const char* __asan_default_options() { return "exitcode=81:detect_leaks=1:abort_on_error=0"; }

const char* __ubsan_default_options() { return "exitcode=82:halt_on_error=1:print_stacktrace=1"; }

const char* __lsan_default_options() { return "suppressions=" BUSLINE_LSAN_SUPPRESSIONS ":print_suppressions=0"; }

}  // extern "C"

#endif
