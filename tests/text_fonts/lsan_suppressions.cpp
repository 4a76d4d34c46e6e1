// fontconfig loses two small blocks (288 bytes) of its one-time configuration load unless FcFini
// runs at exit; that is the library's, not a leak of the font code under test.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
