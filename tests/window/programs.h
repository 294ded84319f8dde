#pragma once

#include "Quorvel1.h"
#include "Quorvel2.h"

// The two programs as the window tests create them: the form class, the program's variable that
// holds it, and the program-wide state that a fresh process would start with.
struct RandomFlasher {
  using Form = Quorvel2::TForm1;
  static Form*& Variable() { return Quorvel2::Form1; }
  static void ResetProgramState() { Quorvel2::TickCounter = 0; }
};

struct AlternatingFlasher {
  using Form = Quorvel1::TForm1;
  static Form*& Variable() { return Quorvel1::Form1; }
  static void ResetProgramState() {}
};
