// Leak reports from inside the system's font and Qt libraries are not ours
// to fix; the headless host loads them for its fonts.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig\nleak:libQt6Core\nleak:libQt6Gui\nleak:libglib\nleak:libgobject\n";
}
