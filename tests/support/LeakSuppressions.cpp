// Leaks the leak checker is told to ignore in every test program: the font
// configuration library keeps what it loads once per process (the dialog
// font's lookup) and never frees it.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

// Races the race detector is told to ignore in every test program:
// - libjack's lock-free ring is synchronised by memory barriers inside the
//   uninstrumented library (and through the server process). The MIDI ports
//   tell the detector so themselves; this stays for any copy they miss;
// - the drawing library keeps internal pools shared by every surface, guarded
//   by its own uninstrumented atomics: two threads drawing on two surfaces of
//   their own (the editor's idle thread, a progress dialog's button) look
//   like a race inside it.
extern "C" const char* __tsan_default_suppressions();
extern "C" const char* __tsan_default_suppressions() {
    return "race:jack_ringbuffer_\n"
           "race:libcairo.so\n";
}
