#pragma once

#include <FL/Enumerations.H>

#include "rules/colors.h"

// The FLTK colour to paint with. System colours map onto FLTK's own scheme slots, which FLTK
// itself resolves when drawing, so a changed scheme shows at the next paint.
Fl_Color ToFlColor(TColor c);
