// Sanitizer build: the snapshot program is run by hand, without the options the
// tests get from ctest, so it carries them itself. Leak checking stays on, with
// the tests' library suppressions and their two recorded frames per allocation
// (options given in ASAN_OPTIONS or LSAN_OPTIONS still take precedence).

extern "C" const char *__asan_default_options()
{
    return "detect_leaks=1:malloc_context_size=2";
}

extern "C" const char *__lsan_default_options()
{
    return "suppressions=\"" PANEL_LSAN_SUPPRESSIONS "\":print_suppressions=0";
}
