// Leak reports of the system libraries the program draws and plays with
// (fontconfig, Qt and the media stack keep caches for the life of the
// process). Built into every test program, so that they apply however the
// program is started.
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
