// The programs of a ThreadSanitizer build, the tests among them, run under the build's options
// whoever starts them (CTest also sets TSAN_OPTIONS to these; TSAN_OPTIONS wins).

extern "C" const char* __tsan_default_options() { return POSTREL_TSAN_OPTIONS; }
