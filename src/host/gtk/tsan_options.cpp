// Built into mo5 only with MO5_TSAN. GTK, GLib and SDL are not instrumented, and GLib
// hands work between its own threads (the file chooser's pool, fontconfig's start-up)
// through locks of its own that ThreadSanitizer cannot see: the library calls it
// intercepts (malloc, free, strlen...) then look like races among GLib's threads.
// Those calls are not checked; every access of our own code still is.
extern "C" const char* __tsan_default_options() { return "ignore_noninstrumented_modules=1"; }
