// Leaks the leak checker is told to ignore in every test program: the font
// configuration library keeps what it loads once per process (the dialog
// font's lookup) and never frees it.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
