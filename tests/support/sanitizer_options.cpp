// What LeakSanitizer should know about the libraries below us, built into the unit and window
// tests so that every way of running them (ctest with or without a preset, the binary alone)
// gets it.
//
// fontconfig loads its configuration once per process, when a form's font is first matched, and
// keeps it to the end. FLTK 1.3 never closes an Xft font it has opened (Fl_Font_Descriptor's
// destructor leaves XftFontClose out), so the fontconfig patterns behind every face drawn with
// are still held at exit too. Those stacks
// only name FLTK's font code when they are unwound in full, hence the slower unwinder: with the
// fast one they end inside fontconfig, and the only way left to match them would be to excuse all
// of fontconfig, including any pattern of ours that we forgot to destroy.

extern "C" const char* __asan_default_options() {
  return "fast_unwind_on_malloc=0";
}

extern "C" const char* __lsan_default_suppressions() {
  return "leak:Fl_Font_Descriptor\n"
         "leak:FcInitLoadConfigAndFonts\n";
}
