// Allocations that system libraries keep until the process ends, which the leak check at exit
// would otherwise blame on the tests. Text in an SVG (the logo) makes librsvg start Pango, whose
// fontconfig set-up stays cached for the life of the process.

extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
