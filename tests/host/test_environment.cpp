// Leak reports of the system libraries the host draws with (fontconfig
// and Qt keep caches for the life of the process). These are the
// project's own suppressions, built into the test programs so that they
// apply however the programs are started.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig\n"
         "leak:libQt6Core\n"
         "leak:libQt6Gui\n"
         "leak:libQt6Widgets\n"
         "leak:libQt6Multimedia\n"
         "leak:libdbus\n"
         "leak:libglib\n"
         "leak:libgobject\n"
         "leak:libEGL\n"
         "leak:libGLX\n"
         "leak:libgstreamer\n"
         "leak:libpulse\n";
}
