// Allocations that system libraries keep until the process ends, which the leak check at exit
// would otherwise blame on the tests. libdbus holds its connection state unless dbus_shutdown is
// called, which SDL 2.26 never does; it is reached when SDL starts video or audio on a machine
// with a display (D-Bus autolaunch).

extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
