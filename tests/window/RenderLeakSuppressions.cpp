// Points LeakSanitizer at the window tests' suppression file (SDL and driver allocations kept for the life of the
// process), so that sanitizer builds check our own leaks without further set-up. Ignored in other builds.

extern "C" const char* __lsan_default_options();
extern "C" const char* __lsan_default_options() { return "suppressions=" HORDEDRIVE_ASSETS "/../tests/window/lsan.supp"; }
