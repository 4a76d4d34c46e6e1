// fontconfig keeps two small blocks (288 bytes) of its one-time configuration load unless FcFini
// runs at exit; the ruby glyphs open a face through it. That is the library's, not a leak here.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
